#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// How the text of an XML document lies in its file. The tree itself works in UTF-8.
class XmlEncoding {
public:
    // By the byte-order mark, else by the declaration. Nothing for an encoding that we do not know.
    static std::optional<XmlEncoding> OfFile(std::string_view bytes);
    // What a text in memory declares for its file.
    static std::optional<XmlEncoding> DeclaredBy(std::string_view text);

    // Nothing when the bytes are not of this encoding.
    std::optional<std::string> Decode(std::string bytes) const;
    // Characters that the encoding lacks become character references.
    std::string Encode(std::string utf8) const;
    bool CanHold(std::string_view utf8) const;

private:
    bool IsUtf16() const;

    UINT m_codePage = CP_UTF8;
    std::string_view m_byteOrderMark;
};
