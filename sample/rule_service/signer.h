#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace rule_service {

// The service's RSA key pair, with the exponent 65537. Any thread may sign.
class CSigner {
public:
    // Makes a pair, unless `keyFile` holds one, and keeps it there, encrypted for the user. An empty path keeps none.
    explicit CSigner(const std::filesystem::path& keyFile);
    ~CSigner();

    // The modulus, in hexadecimal.
    std::string GetPublicKey() const;
    // The token itself under PKCS #1 v1.5 type 1 padding, in hexadecimal. Throws for a token that does not fit.
    std::string Sign(const std::string& token) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};

std::string Md5Hex(const std::string& bytes);

}  // namespace rule_service
