#include "foundation/xml_syntax.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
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

// Where the first of the bytes lies in the text from `from` on, or the text's size. Sixteen bytes at a time, since
// most bytes of a document are none of them.
template <char... kBytes>
size_t FindFirstOf(std::string_view text, size_t from = 0) {
    for (; from + sizeof(__m128i) <= text.size(); from += sizeof(__m128i)) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(kBytes)))), ...);
        if (const unsigned mask = _mm_movemask_epi8(hits))
            return from + std::countr_zero(mask);
    }
    while (from < text.size() && ((text[from] != kBytes) && ...))
        ++from;
    return from;
}

// How many bytes the text begins with that are printable ASCII, which most of a document is.
size_t CountPrintableAscii(std::string_view text) {
    size_t count = 0;
    for (; count + sizeof(__m128i) <= text.size(); count += sizeof(__m128i)) {
        // Signed, a byte above 0x7F is below ' ' too.
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + count));
        if (const unsigned mask = _mm_movemask_epi8(_mm_cmplt_epi8(chunk, _mm_set1_epi8(' '))))
            return count + std::countr_zero(mask);
    }
    while (count < text.size() && static_cast<signed char>(text[count]) >= ' ')
        ++count;
    return count;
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
    for (size_t start; (start = FindFirstOf<'&'>(text)) != text.size();) {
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
    // Only the bytes that end or change the state of a tag matter.
    for (size_t i = 1; (i = FindFirstOf<'<', '>', '"', '\'', '&'>(text, i)) < text.size() && text[i] != '<'; ++i) {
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

bool IsXmlText(std::string_view text) {
    while (!text.empty()) {
        text.remove_prefix(CountPrintableAscii(text));
        if (!text.empty() && !IsIn(kCharacters, TakeCharacter(text)))
            return false;
    }
    return true;
}

bool HasSoundMarkup(std::string_view document) {
    while (!document.empty()) {
        const std::string_view text = document.substr(0, FindFirstOf<'<'>(document));
        document.remove_prefix(text.size());
        if (!HasKnownReferences(text) || (!document.empty() && !SkipMarkup(document)))
            return false;
    }
    return true;
}
