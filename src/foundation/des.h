#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// DES, or with a key of more than 8 bytes two-key triple DES, in the variant that stored result files depend on: the
// bits of a byte and of an S-box entry count from the lowest, and the halves are not exchanged after the last round.
// No other implementation gives the same output, and ours must not change.
class DES {
public:
    enum class Direction { Encrypt, Decrypt };
    static constexpr size_t kBlockSize = 8;

    explicit DES(std::string_view key) { SetKey(key); }

    // A short key is filled up with zero bytes; bytes beyond the 16th are ignored.
    void SetKey(std::string_view key);
    // Block by block; the last one is filled up with zero bytes.
    std::string Run(std::string_view data, Direction direction) const;

private:
    using Schedule = std::array<uint64_t, 16>;

    static Schedule MakeSchedule(uint64_t key);
    static uint64_t RunBlock(uint64_t block, const Schedule& schedule, bool decrypt);

    Schedule m_first;
    Schedule m_second;
    bool m_triple;
};

class DesEncryptor {
public:
    explicit DesEncryptor(std::string_view key) : m_cipher(key) {}

    // The enciphered blocks, then one byte in the clear that counts the padding. Empty for empty data.
    std::string EncryptBuffer(std::string_view data) const;

private:
    DES m_cipher;
};
