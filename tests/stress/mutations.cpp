/*
 * Damages a byte string in place with one to three functions drawn from a table. Each function
 * takes its places and choices from the caller's generator, so the generator's state and the input
 * settle the result. The functions run one after another on the same string, so each must cope
 * with whatever the one before left, even an empty string.
 */
#include "stress/mutations.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <functional>

namespace {

using Generator = std::mt19937;

// Both bounds are inclusive, so the answer may be bytes.size(): valid for insert, erase, substr
// and resize, but not as an index to a byte.
size_t AnyPlace(const std::string& bytes, Generator& random) {
    return std::uniform_int_distribution<size_t>(0, bytes.size())(random);
}

// Where one of the tags begins, or anywhere when there is none.
size_t AnyTag(const std::string& bytes, Generator& random) {
    const size_t tag = bytes.find('<', AnyPlace(bytes, random));
    return tag != bytes.npos ? tag : AnyPlace(bytes, random);
}

void Truncate(std::string& bytes, Generator& random) {
    bytes.resize(AnyPlace(bytes, random));
}

void Splice(std::string& bytes, Generator& random) {
    const size_t from = AnyPlace(bytes, random);
    const size_t length = std::uniform_int_distribution<size_t>(0, bytes.size() - from)(random);
    const std::string piece = bytes.substr(from, length);
    bytes.insert(AnyPlace(bytes, random), piece);
}

void Cut(std::string& bytes, Generator& random) {
    const size_t from = AnyPlace(bytes, random);
    bytes.erase(from, std::uniform_int_distribution<size_t>(0, bytes.size() - from)(random));
}

// Openings and closings match in number, so the inserted piece is balanced by itself. At 7 bytes a
// level, the deepest adds 700,000 bytes.
void Nest(std::string& bytes, Generator& random) {
    const int depth = std::uniform_int_distribution(1, 100'000)(random);
    std::string nested;
    for (int level = 0; level < depth; ++level)
        nested += "<n>";
    for (int level = 0; level < depth; ++level)
        nested += "</n>";
    bytes.insert(AnyTag(bytes, random), nested);
}

void MakeNumberHuge(std::string& bytes, Generator& random) {
    constexpr std::array<const char*, 6> kNumbers = {
        "99999999999999999999999", "-2147483649", "4294967296", "-0", "1e308", "0x7FFFFFFF"};
    // The search may start inside a number: from place 2 of "2024" only "24" is replaced and "20"
    // stays in front.
    const size_t digits = bytes.find_first_of("0123456789", AnyPlace(bytes, random));
    if (digits == bytes.npos)
        return;
    // Digits that run to the end of the bytes give npos, which min turns into the size.
    const size_t end = std::min(bytes.find_first_not_of("0123456789", digits), bytes.size());
    bytes.replace(digits, end - digits, kNumbers[random() % kNumbers.size()]);
}

// Names and values on which the readers turn.
constexpr std::array<const char*, 16> kTokens = {"UTF-8",     "GBK",   "GB2312", "GB18030", "UTF-16",     "ISO-8859-1",
                                                 "1.0",       "2.0",   "3.0",    "Item",    "ErrorItems", "CheckResult",
                                                 "TrustList", "level", "&amp;",  "&#0;"};

void SwapToken(std::string& bytes, Generator& random) {
    const std::string from = kTokens[random() % kTokens.size()];
    // A token that doesn't occur after the random place leaves the bytes as they are.
    const size_t place = bytes.find(from, AnyPlace(bytes, random));
    if (place != bytes.npos)
        bytes.replace(place, from.size(), kTokens[random() % kTokens.size()]);
}

void FlipBytes(std::string& bytes, Generator& random) {
    // The check for empty keeps the modulo below from dividing by zero.
    for (int count = std::uniform_int_distribution(1, 8)(random); count > 0 && !bytes.empty(); --count)
        bytes[random() % bytes.size()] = static_cast<char>(random());
}

void RepeatAttribute(std::string& bytes, Generator& random) {
    const size_t tag = bytes.find('<', AnyPlace(bytes, random));
    // In "<a>" the name ends at '>', giving two attributes of the same name inside the tag. In
    // "</a>" the slash ends it at once, so they land right after '<'.
    const size_t nameEnd = tag != bytes.npos ? bytes.find_first_of(" />", tag + 1) : bytes.npos;
    if (nameEnd != bytes.npos)
        bytes.insert(nameEnd, " Name=\"a\" Name=\"b\"");
}

// Another encoding than the declared one: as UTF-16 with its mark, as the ANSI code page, or with a mark alone.
void Reencode(std::string& bytes, Generator& random) {
    std::wstring wide(bytes.size(), L'\0');
    const UINT from = random() % 2 ? CP_UTF8 : CP_ACP;
    // One wide unit per byte is room enough, since neither code page yields more; the outer resize
    // trims to the count written.
    wide.resize(MultiByteToWideChar(from, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    switch (random() % 3) {
    case 0:
        bytes = "\xFF\xFE" + std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
        break;
    case 1: {
        std::string ansi(wide.size() * 2, '\0');
        ansi.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(),
                                        static_cast<int>(ansi.size()), nullptr, nullptr));
        bytes = std::move(ansi);
        break;
    }
    default:
        bytes.insert(0, "\xEF\xBB\xBF");
    }
}

using Mutation = void (*)(std::string&, Generator&);
// SwapToken stands twice, so it is drawn two times in ten.
constexpr std::array<Mutation, 10> kMutations = {Truncate,  Splice,    Cut,       Nest,     MakeNumberHuge,
                                                 SwapToken, SwapToken, FlipBytes, Reencode, RepeatAttribute};

}  // namespace

std::string Mutate(std::string bytes, std::mt19937& random) {
    for (int count = std::uniform_int_distribution(1, 3)(random); count > 0; --count)
        kMutations[random() % kMutations.size()](bytes, random);
    return bytes;
}
