#include "foundation/xml_syntax.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

constexpr Range kCharacters[] = {{0x20, 0xD7FF}, {'\t', '\n'}, {'\r', '\r'}, {0xE000, 0xFFFD}, {0x10000, 0x10FFFF}};
constexpr Range kNameStarts[] = {
    {'a', 'z'},       {'A', 'Z'},       {'_', '_'},       {':', ':'},         {0xC0, 0xD6},     {0xD8, 0xF6},
    {0xF8, 0x2FF},    {0x370, 0x37D},   {0x37F, 0x1FFF},  {0x200C, 0x200D},   {0x2070, 0x218F}, {0x2C00, 0x2FEF},
    {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF},
};
constexpr Range kNameFollowers[] = {{'0', '9'}, {'-', '.'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040}};

bool IsIn(std::span<const Range> ranges, char32_t code) {
    for (const Range& range : ranges) {
        if (code >= range.first && code <= range.last)
            return true;
    }
    return false;
}

// Takes the first character off the text. Answers 0, which XML allows nowhere, for a malformed one.
inline char32_t TakeCharacter(std::string_view& text) {
    const unsigned char lead = text.front();
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    const size_t trailCount = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (lead < 0xC0 || lead >= 0xF8 || text.size() < trailCount)
        return 0;
    char32_t code = lead & (0x3F >> trailCount);
    for (const unsigned char trail : text.substr(0, trailCount)) {
        if ((trail & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (trail & 0x3F);
    }
    text.remove_prefix(trailCount);
    constexpr char32_t kLeastByTrailCount[] = {0, 0x80, 0x800, 0x10000};
    return code >= kLeastByTrailCount[trailCount] ? code : 0;
}

// `name` is what stands between '&' and ';'.
bool IsKnownReference(std::string_view name) {
    if (!name.starts_with('#'))
        return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
    const bool isHex = name.starts_with("#x");
    name.remove_prefix(isHex ? 2 : 1);
    uint32_t code = 0;
    const char* const end = name.data() + name.size();
    return std::from_chars(name.data(), end, code, isHex ? 16 : 10).ptr == end && IsIn(kCharacters, code);
}

bool HasKnownReferences(std::string_view text) {
    for (size_t start; (start = text.find('&')) != text.npos;) {
        const size_t end = text.find(';', start);
        if (end == text.npos || !IsKnownReference(text.substr(start + 1, end - start - 1)))
            return false;
        text.remove_prefix(end);
    }
    return true;
}

// Takes the text up to and including the terminator.
bool SkipPast(std::string_view& text, std::string_view terminator) {
    const size_t end = text.find(terminator);
    if (end == text.npos)
        return false;
    text.remove_prefix(end + terminator.size());
    return true;
}

// The bytes that end or change the state of a tag. Most bytes of a file are none of them.
constexpr auto kTagBytes = [] {
    std::array<bool, 256> table{};
    for (const unsigned char byte : "<>\"'&")
        table[byte] = byte != 0;
    return table;
}();

// Takes the comment, section, instruction or tag that the text begins with.
bool SkipMarkup(std::string_view& text) {
    constexpr std::pair<std::string_view, std::string_view> kLiteralParts[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    for (const auto& [open, close] : kLiteralParts) {
        if (text.starts_with(open)) {
            text.remove_prefix(open.size());
            return SkipPast(text, close);
        }
    }
    if (text.starts_with("<!"))
        return false;

    char quote = 0;
    bool hasReference = false;
    for (size_t i = 1; i < text.size() && text[i] != '<'; ++i) {
        if (!kTagBytes[static_cast<unsigned char>(text[i])])
            continue;
        const char byte = text[i];
        if (byte == '>' && !quote) {
            const std::string_view tag = text.substr(0, i + 1);
            text.remove_prefix(tag.size());
            return !hasReference || HasKnownReferences(tag);
        }
        if (byte == '&')
            hasReference = true;
        else if (byte == quote)
            quote = 0;
        else if (!quote && (byte == '"' || byte == '\''))
            quote = byte;
    }
    return false;
}

}  // namespace

bool IsXmlName(std::string_view name) {
    if (name.empty() || !IsIn(kNameStarts, TakeCharacter(name)))
        return false;
    while (!name.empty()) {
        const char32_t code = TakeCharacter(name);
        if (!IsIn(kNameStarts, code) && !IsIn(kNameFollowers, code))
            return false;
    }
    return true;
}

// Whether the eight bytes are all printable ASCII, which most of a document is. A byte below ' ' borrows and sets its
// top bit, as a byte above 0x7F has it already; a borrow reaches the next byte only from one that is caught itself.
bool ArePrintableAscii(std::string_view text) {
    constexpr uint64_t kSpaces = 0x2020202020202020, kTopBits = 0x8080808080808080;
    uint64_t word;
    std::memcpy(&word, text.data(), sizeof word);
    return (((word - kSpaces) | word) & kTopBits) == 0;
}

bool IsXmlText(std::string_view text) {
    while (!text.empty()) {
        if (text.size() >= sizeof(uint64_t) && ArePrintableAscii(text))
            text.remove_prefix(sizeof(uint64_t));
        else if (static_cast<signed char>(text.front()) >= ' ')
            text.remove_prefix(1);
        else if (!IsIn(kCharacters, TakeCharacter(text)))
            return false;
    }
    return true;
}

bool HasSoundMarkup(std::string_view document) {
    while (!document.empty()) {
        const std::string_view text = document.substr(0, document.find('<'));
        document.remove_prefix(text.size());
        if (!HasKnownReferences(text) || (!document.empty() && !SkipMarkup(document)))
            return false;
    }
    return true;
}
