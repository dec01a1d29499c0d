#include "rule_service/signer.h"

#include <windows.h>

#include <bcrypt.h>
#include <boost/integer/mod_inverse.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <dpapi.h>

#include <cstring>
#include <stdexcept>

#include "rule_service/files.h"

namespace rule_service {
namespace {

using Number = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;

constexpr size_t kKeyBytes = 256;

void Check(NTSTATUS status) {
    if (!BCRYPT_SUCCESS(status))
        throw std::runtime_error("a cryptographic call failed");
}

auto OpenAlgorithm(LPCWSTR name) {
    BCRYPT_ALG_HANDLE handle = nullptr;
    Check(BCryptOpenAlgorithmProvider(&handle, name, nullptr, 0));
    const auto close = [](void* algorithm) { BCryptCloseAlgorithmProvider(algorithm, 0); };
    return std::unique_ptr<void, decltype(close)>(handle);
}

UCHAR* Bytes(const std::string& text) {
    return reinterpret_cast<UCHAR*>(const_cast<char*>(text.data()));
}

std::string GenerateKeyBlob() {
    const auto algorithm = OpenAlgorithm(BCRYPT_RSA_ALGORITHM);
    BCRYPT_KEY_HANDLE handle = nullptr;
    Check(BCryptGenerateKeyPair(algorithm.get(), &handle, kKeyBytes * CHAR_BIT, 0));
    const std::unique_ptr<void, decltype(&BCryptDestroyKey)> key(handle, BCryptDestroyKey);
    Check(BCryptFinalizeKeyPair(handle, 0));

    std::string blob(8 * kKeyBytes, '\0');
    ULONG size = 0;
    Check(BCryptExportKey(handle, nullptr, BCRYPT_RSAPRIVATE_BLOB, Bytes(blob), blob.size(), &size, 0));
    blob.resize(size);
    return blob;
}

// `convert` is CryptProtectData or CryptUnprotectData.
std::string ConvertForUser(auto convert, const std::string& bytes) {
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), Bytes(bytes)}, out{};
    if (!convert(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        throw std::runtime_error("the key file cannot be used by this user");
    const std::unique_ptr<void, decltype(&LocalFree)> owner(out.pbData, LocalFree);
    return {reinterpret_cast<char*>(out.pbData), out.cbData};
}

std::string LoadOrMakeKeyBlob(const std::filesystem::path& keyFile) {
    if (!keyFile.empty() && std::filesystem::exists(keyFile))
        return ConvertForUser(CryptUnprotectData, ReadWholeFile(keyFile));
    const std::string blob = GenerateKeyBlob();
    if (!keyFile.empty())
        ReplaceWholeFile(keyFile, ConvertForUser(CryptProtectData, blob));
    return blob;
}

Number ToNumber(const std::string& bigEndian) {
    Number number;
    import_bits(number, Bytes(bigEndian), Bytes(bigEndian) + bigEndian.size(), CHAR_BIT);
    return number;
}

std::string ToHex(const Number& number, size_t bytes) {
    std::string digits = number.str(0, std::ios::hex);
    for (char& digit : digits)
        digit = static_cast<char>(std::tolower(digit));
    return std::string(2 * bytes - digits.size(), '0') + digits;
}

}  // namespace

// In the form that the Chinese remainder theorem wants.
struct CSigner::Key {
    Number p, q, exponentP, exponentQ, qInverse;
};

CSigner::CSigner(const std::filesystem::path& keyFile) {
    const std::string blob = LoadOrMakeKeyBlob(keyFile);
    BCRYPT_RSAKEY_BLOB header{};
    blob.copy(reinterpret_cast<char*>(&header), sizeof header);
    const size_t primes = sizeof header + header.cbPublicExp + header.cbModulus;
    const Number exponent = ToNumber(blob.substr(sizeof header, header.cbPublicExp));
    const Number p = ToNumber(blob.substr(primes, header.cbPrime1));
    const Number q = ToNumber(blob.substr(primes + header.cbPrime1, header.cbPrime2));

    using boost::integer::mod_inverse;
    m_key = std::make_unique<Key>(p, q, mod_inverse(exponent, p - 1), mod_inverse(exponent, q - 1), mod_inverse(q, p));
}

CSigner::~CSigner() = default;

std::string CSigner::GetPublicKey() const {
    return ToHex(m_key->p * m_key->q, kKeyBytes);
}

std::string CSigner::Sign(const std::string& token) const {
    constexpr size_t kFrameBytes = 3, kMinPadding = 8;
    if (token.size() > kKeyBytes - kFrameBytes - kMinPadding)
        throw std::length_error("the token is too long to sign");
    const Number block = ToNumber('\1' + std::string(kKeyBytes - kFrameBytes - token.size(), '\xFF') + '\0' + token);

    const auto& [p, q, exponentP, exponentQ, qInverse] = *m_key;
    const Number byP = powm(block % p, exponentP, p), byQ = powm(block % q, exponentQ, q);
    return ToHex(byQ + q * (qInverse * (byP + p - byQ % p) % p), kKeyBytes);
}

std::string Md5Hex(const std::string& bytes) {
    std::string digest(16, '\0');
    Check(BCryptHash(OpenAlgorithm(BCRYPT_MD5_ALGORITHM).get(), nullptr, 0, Bytes(bytes), bytes.size(), Bytes(digest),
                     digest.size()));
    return ToHex(ToNumber(digest), digest.size());
}

}  // namespace rule_service
