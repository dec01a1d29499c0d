#pragma once

#include "afx/cstring.h"

// The MD5 of the text's bytes as 32 lower-case hexadecimal digits.
CString GetStringMD5(const CString& text);

// A fresh GUID as 32 upper-case hexadecimal digits; empty when the system has none to give.
CString NewGuidString();
