#pragma once

#include <string>
#include <string_view>

#include "afx/cstring.h"

// Private to the network library. Hexadecimal answers are in lower case.

CString Md5Hex(std::string_view bytes);
CString RandomHex(size_t byteCount);

// What a PKCS #1 v1.5 type 1 signature holds, under the key with this modulus and the exponent 65537. Both numbers are
// hexadecimal. Empty when the signature is not valid.
std::string RecoverSignedText(std::string_view signature, std::string_view modulus);
