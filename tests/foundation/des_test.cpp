/*
 * Pins the cipher's output to fixed answers, checks how key length selects the mode, and undoes
 * encryption by decryption.
 */
#include "foundation/des.h"

#include <gtest/gtest.h>

#include "afx/cstring.h"

namespace {

std::string Encrypt(std::string_view key, std::string_view data) {
    std::string hex;
    for (const unsigned char byte : DesEncryptor(key).EncryptBuffer(data))
        hex += CString::Formatted("%02x", byte).View();
    return hex;
}

}  // namespace

TEST(Des, GivesTheAnswersThatStoredFilesHold) {
    // Data is filled up to blocks of 8 bytes, and one last byte tells how many were added: 0 for 8
    // bytes, 3 for 13. Empty data gives nothing.
    EXPECT_EQ(Encrypt("testkey1", "12345678"), "f89f76b1a224e14700");
    EXPECT_EQ(Encrypt("testkey1", "hello, world!"), "7b060e2c9b6a3e9ef52699b65730135b03");
    EXPECT_EQ(Encrypt("12345678", "ABCDEFGHIJKLM"), "a3ba92b8b43ca1ce505c4da29ab102df03");
    EXPECT_EQ(Encrypt("testkey1", ""), "");
}

TEST(Des, KeyLengthChoosesTheMode) {
    const std::string key = "testkey1";
    EXPECT_NE(Encrypt(key, "data"), Encrypt(key + std::string(8, '\0'), "data"));
    // Keys beyond 8 bytes are zero-filled to 16 and cut there. Two equal halves act like one short
    // key.
    EXPECT_EQ(Encrypt(key, "data"), Encrypt(key + key + "ignored", "data"));
    EXPECT_EQ(Encrypt(key + "x", "data"), Encrypt(key + "x" + std::string(7, '\0'), "data"));
    // 0x31 and 0xB1 differ in the top bit, which has no effect.
    EXPECT_EQ(Encrypt(key, "data"), Encrypt("testkey\xB1", "data"));
}

TEST(Des, DecryptionUndoesEncryption) {
    for (const char* key : {"", "testkey1", "a key of two halves"}) {
        const DES cipher(key);
        const std::string secret = cipher.Run("two whole blocks", DES::Direction::Encrypt);
        EXPECT_EQ(cipher.Run(secret, DES::Direction::Decrypt), "two whole blocks") << key;
    }
}
