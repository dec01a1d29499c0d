#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "afx/cstring.h"

// An empty folder of its own, deleted with all that it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    // Without a backslash at the end.
    const CString& Path() const { return m_path; }
    CString operator/(const CString& name) const { return m_path + "\\" + name; }
    // The names of what it holds, sorted.
    std::vector<CString> List() const;

private:
    CString m_path;
};

// Empty when the file cannot be read.
std::string ReadBytes(const CString& path);
// Throws when the file cannot be written.
void WriteBytes(const CString& path, std::string_view bytes);
