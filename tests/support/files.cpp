#include "support/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    for (DWORD number = GetTickCount();; ++number) {
        const fs::path path =
            fs::temp_directory_path() / CString::Formatted("kelvora-%lx-%lx", GetCurrentProcessId(), number).ToWide();
        if (fs::create_directory(path)) {
            m_path = CString(path.wstring());
            return;
        }
    }
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(m_path.ToWide(), ignored);
}

std::vector<CString> TempFolder::List() const {
    std::vector<CString> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_path.ToWide()))
        names.emplace_back(entry.path().filename().wstring());
    std::ranges::sort(names);
    return names;
}

std::string ReadBytes(const CString& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(fs::path(path.ToWide()), std::ios::binary).rdbuf();
    return bytes.str();
}

void WriteBytes(const CString& path, std::string_view bytes) {
    std::ofstream file;
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(fs::path(path.ToWide()), std::ios::binary);
    file << bytes;
}
