#pragma once

#include <optional>
#include <string>

#include "afx/cstring.h"

// Private to the network library. The body of a reply with status 200 and at most `maxBytes`; blocks until it is there.
std::optional<std::string> HttpGet(const CString& address, size_t maxBytes);
