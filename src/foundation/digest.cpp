#include "foundation/digest.h"

#include <windows.h>

#include <bcrypt.h>
#include <objbase.h>

#include <stdexcept>

CString GetStringMD5(const CString& text) {
    UCHAR digest[16];
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    NTSTATUS status = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0);
    if (BCRYPT_SUCCESS(status)) {
        auto* const bytes = reinterpret_cast<UCHAR*>(const_cast<char*>(text.GetString()));
        status = BCryptHash(algorithm, nullptr, 0, bytes, text.GetLength(), digest, sizeof digest);
        BCryptCloseAlgorithmProvider(algorithm, 0);
    }
    if (!BCRYPT_SUCCESS(status))
        throw std::runtime_error("the system cannot compute MD5");

    CString hex;
    for (const UCHAR byte : digest) {
        constexpr char kDigits[] = "0123456789abcdef";
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

CString NewGuidString() {
    GUID id;
    if (FAILED(CoCreateGuid(&id)))
        return {};
    const auto& tail = id.Data4;
    return CString::Formatted("%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", id.Data1, id.Data2, id.Data3, tail[0],
                              tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
}
