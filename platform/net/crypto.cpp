#include "net/crypto.h"

#include <windows.h>

#include <bcrypt.h>
#include <boost/multiprecision/cpp_int.hpp>

#include <iterator>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

// Without expression templates, whose references GCC takes for uninitialised.
using BigNumber =
    boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;

CString ToHex(std::span<const UCHAR> bytes) {
    CString hex;
    for (const UCHAR byte : bytes)
        hex += CString::Formatted("%02x", byte);
    return hex;
}

// 0 for anything but a number of a size that keys have.
BigNumber FromHex(std::string_view hex) {
    constexpr size_t kMaxDigits = 4096;
    if (hex.empty() || hex.size() > kMaxDigits || hex.find_first_not_of("0123456789abcdefABCDEF") != hex.npos)
        return 0;
    return BigNumber("0x" + std::string(hex));
}

// Big-endian, without leading zeros.
std::string ToBytes(const BigNumber& number) {
    std::vector<UCHAR> bytes;
    export_bits(number, std::back_inserter(bytes), CHAR_BIT);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

CString Md5Hex(std::string_view bytes) {
    UCHAR digest[16];
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    NTSTATUS status = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0);
    if (BCRYPT_SUCCESS(status)) {
        status = BCryptHash(algorithm, nullptr, 0, reinterpret_cast<UCHAR*>(const_cast<char*>(bytes.data())),
                            bytes.size(), digest, sizeof digest);
        BCryptCloseAlgorithmProvider(algorithm, 0);
    }
    return BCRYPT_SUCCESS(status) ? ToHex(digest) : CString();
}

CString RandomHex(size_t byteCount) {
    std::vector<UCHAR> bytes(byteCount);
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes.data(), bytes.size(), BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        throw std::runtime_error("the system has no random numbers");
    return ToHex(bytes);
}

std::string RecoverSignedText(std::string_view signature, std::string_view modulus) {
    constexpr int kExponent = 65537;
    constexpr size_t kMinPadding = 8;
    const BigNumber key = FromHex(modulus);
    const BigNumber value = FromHex(signature);
    if (value == 0 || value >= key)
        return {};

    // The block is as long as the key: 00 01 FF ... FF 00 text. As a number it has lost its first byte.
    const std::string block = ToBytes(powm(value, BigNumber(kExponent), key));
    if (block.size() + 1 != ToBytes(key).size() || block[0] != '\x01')
        return {};
    const size_t separator = block.find_first_not_of('\xFF', 1);
    if (separator == block.npos || separator <= kMinPadding || block[separator] != '\0')
        return {};
    return block.substr(separator + 1);
}
