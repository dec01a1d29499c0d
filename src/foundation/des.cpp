#include "foundation/des.h"

#include <span>
#include <utility>

// Bit n of the standard's tables, counted from 1, is bit n - 1 of our integers.

namespace {

// clang-format off
constexpr uint8_t kInitialPermutation[] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4, 62, 54, 46, 38, 30, 22, 14, 6,
    64, 56, 48, 40, 32, 24, 16, 8, 57, 49, 41, 33, 25, 17,  9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr uint8_t kExpansion[] = {
    32,  1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32,  1};
constexpr uint8_t kRoundPermutation[] = {
    16, 7, 20, 21, 29, 12, 28, 17,  1, 15, 23, 26,  5, 18, 31, 10,
     2, 8, 24, 14, 32, 27,  3,  9, 19, 13, 30,  6, 22, 11,  4, 25};
constexpr uint8_t kPermutedChoice1[] = {
    57, 49, 41, 33, 25, 17,  9, 1, 58, 50, 42, 34, 26, 18, 10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22, 14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12,  4};
constexpr uint8_t kPermutedChoice2[] = {
    14, 17, 11, 24,  1,  5,  3, 28, 15,  6, 21, 10, 23, 19, 12,  4, 26,  8, 16,  7, 27, 20, 13,  2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr uint8_t kKeyShifts[] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr uint8_t kSBoxes[8][4][16] = {
    {{14,  4, 13,  1,  2, 15, 11,  8,  3, 10,  6, 12,  5,  9,  0,  7},
     { 0, 15,  7,  4, 14,  2, 13,  1, 10,  6, 12, 11,  9,  5,  3,  8},
     { 4,  1, 14,  8, 13,  6,  2, 11, 15, 12,  9,  7,  3, 10,  5,  0},
     {15, 12,  8,  2,  4,  9,  1,  7,  5, 11,  3, 14, 10,  0,  6, 13}},
    {{15,  1,  8, 14,  6, 11,  3,  4,  9,  7,  2, 13, 12,  0,  5, 10},
     { 3, 13,  4,  7, 15,  2,  8, 14, 12,  0,  1, 10,  6,  9, 11,  5},
     { 0, 14,  7, 11, 10,  4, 13,  1,  5,  8, 12,  6,  9,  3,  2, 15},
     {13,  8, 10,  1,  3, 15,  4,  2, 11,  6,  7, 12,  0,  5, 14,  9}},
    {{10,  0,  9, 14,  6,  3, 15,  5,  1, 13, 12,  7, 11,  4,  2,  8},
     {13,  7,  0,  9,  3,  4,  6, 10,  2,  8,  5, 14, 12, 11, 15,  1},
     {13,  6,  4,  9,  8, 15,  3,  0, 11,  1,  2, 12,  5, 10, 14,  7},
     { 1, 10, 13,  0,  6,  9,  8,  7,  4, 15, 14,  3, 11,  5,  2, 12}},
    {{ 7, 13, 14,  3,  0,  6,  9, 10,  1,  2,  8,  5, 11, 12,  4, 15},
     {13,  8, 11,  5,  6, 15,  0,  3,  4,  7,  2, 12,  1, 10, 14,  9},
     {10,  6,  9,  0, 12, 11,  7, 13, 15,  1,  3, 14,  5,  2,  8,  4},
     { 3, 15,  0,  6, 10,  1, 13,  8,  9,  4,  5, 11, 12,  7,  2, 14}},
    {{ 2, 12,  4,  1,  7, 10, 11,  6,  8,  5,  3, 15, 13,  0, 14,  9},
     {14, 11,  2, 12,  4,  7, 13,  1,  5,  0, 15, 10,  3,  9,  8,  6},
     { 4,  2,  1, 11, 10, 13,  7,  8, 15,  9, 12,  5,  6,  3,  0, 14},
     {11,  8, 12,  7,  1, 14,  2, 13,  6, 15,  0,  9, 10,  4,  5,  3}},
    {{12,  1, 10, 15,  9,  2,  6,  8,  0, 13,  3,  4, 14,  7,  5, 11},
     {10, 15,  4,  2,  7, 12,  9,  5,  6,  1, 13, 14,  0, 11,  3,  8},
     { 9, 14, 15,  5,  2,  8, 12,  3,  7,  0,  4, 10,  1, 13, 11,  6},
     { 4,  3,  2, 12,  9,  5, 15, 10, 11, 14,  1,  7,  6,  0,  8, 13}},
    {{ 4, 11,  2, 14, 15,  0,  8, 13,  3, 12,  9,  7,  5, 10,  6,  1},
     {13,  0, 11,  7,  4,  9,  1, 10, 14,  3,  5, 12,  2, 15,  8,  6},
     { 1,  4, 11, 13, 12,  3,  7, 14, 10, 15,  6,  8,  0,  5,  9,  2},
     { 6, 11, 13,  8,  1,  4, 10,  7,  9,  5,  0, 15, 14,  2,  3, 12}},
    {{13,  2,  8,  4,  6, 15, 11,  1, 10,  9,  3, 14,  5,  0, 12,  7},
     { 1, 15, 13,  8, 10,  3,  7,  4, 12,  5,  6, 11,  0, 14,  9,  2},
     { 7, 11,  4,  1,  9, 12, 14,  2,  0,  6, 10, 13, 15,  3,  5,  8},
     { 2,  1, 14,  7,  4, 10,  8, 13, 15, 12,  9,  0,  3,  5,  6, 11}}};
// clang-format on

uint64_t Permute(uint64_t bits, std::span<const uint8_t> table) {
    uint64_t result = 0;
    for (size_t i = 0; i < table.size(); ++i)
        result |= (bits >> (table[i] - 1) & 1) << i;
    return result;
}

uint64_t Unpermute(uint64_t bits, std::span<const uint8_t> table) {
    uint64_t result = 0;
    for (size_t i = 0; i < table.size(); ++i)
        result |= (bits >> i & 1) << (table[i] - 1);
    return result;
}

uint32_t Feistel(uint32_t half, uint64_t subkey) {
    constexpr uint8_t kRowBits[] = {6, 1};
    constexpr uint8_t kColumnBits[] = {5, 4, 3, 2};
    const uint64_t mixed = Permute(half, kExpansion) ^ subkey;
    uint64_t substituted = 0;
    for (size_t box = 0; box < std::size(kSBoxes); ++box) {
        const uint64_t input = mixed >> 6 * box;
        substituted |= uint64_t{kSBoxes[box][Permute(input, kRowBits)][Permute(input, kColumnBits)]} << 4 * box;
    }
    return static_cast<uint32_t>(Permute(substituted, kRoundPermutation));
}

// Bytes beyond the end count as zero.
uint64_t BlockAt(std::string_view bytes, size_t offset) {
    uint64_t block = 0;
    for (size_t i = 0; i < DES::kBlockSize && offset + i < bytes.size(); ++i)
        block |= uint64_t{static_cast<uint8_t>(bytes[offset + i])} << 8 * i;
    return block;
}

}  // namespace

void DES::SetKey(std::string_view key) {
    m_first = MakeSchedule(BlockAt(key, 0));
    m_second = MakeSchedule(BlockAt(key, kBlockSize));
    m_triple = key.size() > kBlockSize;
}

std::string DES::Run(std::string_view data, Direction direction) const {
    const bool decrypt = direction == Direction::Decrypt;
    std::string result;
    for (size_t offset = 0; offset < data.size(); offset += kBlockSize) {
        uint64_t block = RunBlock(BlockAt(data, offset), m_first, decrypt);
        if (m_triple)
            block = RunBlock(RunBlock(block, m_second, !decrypt), m_first, decrypt);
        for (size_t i = 0; i < kBlockSize; ++i)
            result += static_cast<char>(block >> 8 * i);
    }
    return result;
}

DES::Schedule DES::MakeSchedule(uint64_t key) {
    constexpr int kHalfBits = 28;
    constexpr uint64_t kHalfMask = (1 << kHalfBits) - 1;
    const uint64_t chosen = Permute(key, kPermutedChoice1);
    uint64_t halves[] = {chosen & kHalfMask, chosen >> kHalfBits};
    Schedule schedule;
    for (size_t round = 0; round < schedule.size(); ++round) {
        for (uint64_t& half : halves)
            half = (half >> kKeyShifts[round] | half << (kHalfBits - kKeyShifts[round])) & kHalfMask;
        schedule[round] = Permute(halves[0] | halves[1] << kHalfBits, kPermutedChoice2);
    }
    return schedule;
}

uint64_t DES::RunBlock(uint64_t block, const Schedule& schedule, bool decrypt) {
    block = Permute(block, kInitialPermutation);
    auto left = static_cast<uint32_t>(block);
    auto right = static_cast<uint32_t>(block >> 32);
    for (size_t round = 0; round < schedule.size(); ++round) {
        if (decrypt)
            right = std::exchange(left, right ^ Feistel(left, schedule[schedule.size() - 1 - round]));
        else
            left = std::exchange(right, left ^ Feistel(right, schedule[round]));
    }
    return Unpermute(left | uint64_t{right} << 32, kInitialPermutation);
}

std::string DesEncryptor::EncryptBuffer(std::string_view data) const {
    if (data.empty())
        return {};
    const std::string blocks = m_cipher.Run(data, DES::Direction::Encrypt);
    return blocks + static_cast<char>(blocks.size() - data.size());
}
