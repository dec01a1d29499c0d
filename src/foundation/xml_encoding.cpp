#include "foundation/xml_encoding.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kGbk = 936;
constexpr UINT kGb18030 = 54936;
constexpr UINT kUtf16 = 1200;
constexpr UINT kUtf16BigEndian = 1201;

constexpr std::string_view kUtf16Mark = "\xFF\xFE";

struct Signature {
    std::string_view start;
    UINT codePage;
    bool isMark;
};
constexpr Signature kSignatures[] = {
    {"\xEF\xBB\xBF", CP_UTF8, true}, {kUtf16Mark, kUtf16, true},           {"\xFE\xFF", kUtf16BigEndian, true},
    {{"<\0", 2}, kUtf16, false},     {{"\0<", 2}, kUtf16BigEndian, false},
};

constexpr std::pair<const char*, UINT> kDeclaredNames[] = {
    {"utf-8", CP_UTF8}, {"utf-16", kUtf16}, {"gbk", kGbk}, {"gb2312", kGbk}, {"gb18030", kGb18030},
};

std::string DeclaredName(std::string_view text) {
    const std::string_view declaration = text.starts_with("<?xml") ? text.substr(0, text.find("?>")) : "";
    const size_t open = declaration.find_first_of("\"'", declaration.find("encoding"));
    if (open == std::string_view::npos)
        return "utf-8";
    const std::string_view rest = declaration.substr(open + 1);
    return std::string(rest.substr(0, rest.find(declaration[open])));
}

// Empty when the bytes are not of that code page.
std::wstring Widen(std::string_view bytes, UINT codePage) {
    const int size = static_cast<int>(bytes.size());
    std::wstring wide(size, L'\0');
    wide.resize(MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), size));
    return wide;
}

std::string Narrow(std::wstring_view wide, UINT codePage) {
    const int size = static_cast<int>(wide.size());
    const DWORD flags = codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : 0;
    std::string bytes(WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                        nullptr);
    return bytes;
}

std::optional<std::string> NarrowExactly(std::wstring_view wide, UINT codePage) {
    std::string bytes = Narrow(wide, codePage);
    if (Widen(bytes, codePage) != wide)
        return std::nullopt;
    return bytes;
}

std::string NarrowWithReferences(std::wstring_view wide, UINT codePage) {
    std::string bytes;
    while (!wide.empty()) {
        const bool isPair = wide.size() > 1 && IS_SURROGATE_PAIR(wide[0], wide[1]);
        const std::wstring_view character = wide.substr(0, isPair ? 2 : 1);
        const int code =
            isPair ? 0x10000 + ((wide[0] - HIGH_SURROGATE_START) << 10) + (wide[1] - LOW_SURROGATE_START) : wide[0];
        if (code < 0x80)
            bytes += static_cast<char>(code);
        else if (const auto exact = NarrowExactly(character, codePage))
            bytes += *exact;
        else
            bytes += "&#" + std::to_string(code) + ";";
        wide.remove_prefix(character.size());
    }
    return bytes;
}

void SwapBytes(std::wstring& wide) {
    for (wchar_t& unit : wide)
        unit = static_cast<wchar_t>(unit << 8 | unit >> 8);
}

}  // namespace

std::optional<XmlEncoding> XmlEncoding::OfFile(std::string_view bytes) {
    for (const Signature& signature : kSignatures) {
        if (bytes.starts_with(signature.start)) {
            XmlEncoding encoding;
            encoding.m_codePage = signature.codePage;
            encoding.m_byteOrderMark = signature.isMark ? signature.start : "";
            return encoding;
        }
    }
    const auto declared = DeclaredBy(bytes);
    return declared && declared->IsUtf16() ? std::nullopt : declared;
}

std::optional<XmlEncoding> XmlEncoding::DeclaredBy(std::string_view text) {
    const std::string declared = DeclaredName(text);
    for (const auto& [name, codePage] : kDeclaredNames) {
        if (_stricmp(declared.c_str(), name) == 0) {
            XmlEncoding encoding;
            // Where the system lacks GB18030, GBK covers all but its four-byte characters.
            encoding.m_codePage = codePage == kGb18030 && !IsValidCodePage(kGb18030) ? kGbk : codePage;
            encoding.m_byteOrderMark = codePage == kUtf16 ? kUtf16Mark : "";
            return encoding;
        }
    }
    return std::nullopt;
}

std::optional<std::string> XmlEncoding::Decode(std::string bytes) const {
    bytes.erase(0, m_byteOrderMark.size());
    if (m_codePage == CP_UTF8)
        return bytes;

    std::wstring wide;
    if (!IsUtf16()) {
        wide = Widen(bytes, m_codePage);
    } else if (bytes.size() % sizeof(wchar_t) == 0) {
        wide.resize(bytes.size() / sizeof(wchar_t));
        std::memcpy(wide.data(), bytes.data(), bytes.size());
        if (m_codePage == kUtf16BigEndian)
            SwapBytes(wide);
    }
    std::string utf8 = Narrow(wide, CP_UTF8);
    if (utf8.empty())
        return std::nullopt;
    return utf8;
}

std::string XmlEncoding::Encode(std::string utf8) const {
    if (m_codePage == CP_UTF8)
        return std::move(utf8.insert(0, m_byteOrderMark));

    std::wstring wide = Widen(utf8, CP_UTF8);
    if (!IsUtf16()) {
        auto exact = NarrowExactly(wide, m_codePage);
        return exact ? std::move(*exact) : NarrowWithReferences(wide, m_codePage);
    }
    if (m_codePage == kUtf16BigEndian)
        SwapBytes(wide);
    return std::string(m_byteOrderMark)
        .append(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

bool XmlEncoding::CanHold(std::string_view utf8) const {
    return m_codePage == CP_UTF8 || IsUtf16() ||
           std::ranges::all_of(utf8, [](unsigned char byte) { return byte < 0x80; }) ||
           NarrowExactly(Widen(utf8, CP_UTF8), m_codePage);
}

bool XmlEncoding::IsUtf16() const {
    return m_codePage == kUtf16 || m_codePage == kUtf16BigEndian;
}
