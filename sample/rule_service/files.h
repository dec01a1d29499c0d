#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rule_service {

// Both throw when they fail. Writing replaces the file only once the new content is complete.
std::string ReadWholeFile(const std::filesystem::path& path);
void ReplaceWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace rule_service
