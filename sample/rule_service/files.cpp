/*
 * Reads and replaces whole files, turning stream failures into exceptions.
 */
#include "rule_service/files.h"

#include <fstream>

namespace rule_service {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::string bytes(std::filesystem::file_size(path), '\0');
    std::ifstream file;
    // Set before opening, so that a failed open throws too.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(path, std::ios::binary);
    file.read(bytes.data(), std::ssize(bytes));
    return bytes;
}

void ReplaceWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path draft = std::filesystem::path(path) += ".new";
    std::ofstream file;
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(draft, std::ios::binary);
    file << bytes;
    // Closing flushes the rest; if that throws, the old file is still in place.
    file.close();
    std::filesystem::rename(draft, path);
}

}  // namespace rule_service
