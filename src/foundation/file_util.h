#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "afx/cstring.h"

// The folder of the host installation, with a backslash at its end: that of Patchloom.dll, else of VarekNet.dll, else
// of the host's executable.
CString GetModuleFolder();

// The folder that this library was loaded from, with a backslash at its end.
CString GetOwnModuleFolder();

// True for a folder too, and for a pattern that matches anything.
BOOL FileExists(const CString& path);

// The whole file. Nothing when it cannot be read; GetLastError then says why.
std::optional<std::string> ReadWholeFile(const CString& path);

// What ReplaceWholeFile does where no file is.
enum class IfMissing {
    Create,
    // A file that was there when it was read and has gone since stays gone: the user deleted it.
    Fail,
};

// Writes a temporary file beside `path` and puts it in its place, so that a failure or a crash leaves the old one
// whole. A reader that holds the old file for a moment without letting it be replaced, as a virus scanner or an indexer
// does after every write, is waited out for about a second. On failure GetLastError says why: ERROR_FILE_NOT_FOUND
// for a file that is missing with IfMissing::Fail.
bool ReplaceWholeFile(const CString& path, std::string_view bytes, IfMissing ifMissing = IfMissing::Create);
