#include "afx/cstring.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

CString::CString(std::string_view text) {
    Append(text);
}

CString::CString(std::wstring_view text) {
    const int length = static_cast<int>(text.size());
    std::string bytes(WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    Append(bytes);
}

CString::~CString() {
    if (m_buffer && InterlockedDecrement(&m_buffer->references) == 0)
        ::operator delete(m_buffer);
}

std::wstring CString::ToWide() const {
    std::wstring wide(GetLength(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, GetString(), GetLength(), wide.data(), GetLength()));
    return wide;
}

int CString::CharLength(int index) const {
    const BYTE first = GetAt(index);
    return first >= 0x80 && index + 1 < GetLength() && IsDBCSLeadByte(first) ? 2 : 1;
}

int CString::CompareNoCase(const CString& other) const {
    return CString(*this).MakeLower().View().compare(CString(other).MakeLower().View());
}

int CString::Find(const char* part, int start) const {
    if (start < 0)
        return -1;
    const std::string_view wanted = part;
    for (int i = start; i <= GetLength(); i += CharLength(i)) {
        if (View().substr(i).starts_with(wanted))
            return i;
    }
    return -1;
}

int CString::Find(char character, int start) const {
    const char part[] = {character, '\0'};
    return character ? Find(part, start) : -1;
}

int CString::ReverseFind(char character) const {
    int last = -1;
    for (int i = 0; i < GetLength(); i += CharLength(i)) {
        if (GetAt(i) == character)
            last = i;
    }
    return last;
}

CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    if (first == 0 && count >= GetLength())
        return *this;
    return CString(View().substr(first, std::max(count, 0)));
}

void CString::Append(std::string_view text) {
    if (text.empty())
        return;
    const size_t oldLength = GetLength();
    const size_t length = oldLength + text.size();
    if (length > INT_MAX / 2)
        throw std::length_error("CString");

    CString previous;  // keeps the old bytes alive: `text` may point into them
    if (!m_buffer || std::atomic_ref(m_buffer->references).load() > 1 || length > size_t(m_buffer->capacity)) {
        const size_t capacity = std::max(length, 2 * oldLength);
        auto* grown = new (::operator new(sizeof(Buffer) + capacity + 1)) Buffer{1, 0, static_cast<int>(capacity)};
        std::memcpy(grown->Text(), GetString(), oldLength);
        previous.m_buffer = std::exchange(m_buffer, grown);
    }
    std::memcpy(m_buffer->Text() + oldLength, text.data(), text.size());
    m_buffer->Text()[length] = '\0';
    m_buffer->length = static_cast<int>(length);
}

int CString::Replace(const char* from, const char* to) {
    const int fromLength = static_cast<int>(std::strlen(from));
    if (fromLength == 0)
        return 0;
    CString result;
    int count = 0;
    int rest = 0;
    for (int found; (found = Find(from, rest)) >= 0; rest = found + fromLength, ++count) {
        result.Append(View().substr(rest, found - rest));
        result.Append(to);
    }
    if (count > 0)
        *this = result + Mid(rest);
    return count;
}

CString& CString::MakeLower() {
    std::string lower = ToStd();
    for (int i = 0; i < GetLength(); i += CharLength(i)) {
        if (lower[i] >= 'A' && lower[i] <= 'Z')
            lower[i] += 'a' - 'A';
    }
    return *this = lower;
}

CString& CString::TrimLeft(const char* characters) {
    const CString set = characters;
    int first = 0;
    while (first < GetLength() && set.Find(Mid(first, CharLength(first))) >= 0)
        first += CharLength(first);
    return *this = Mid(first);
}

CString& CString::TrimRight(const char* characters) {
    const CString set = characters;
    int end = 0;
    for (int i = 0; i < GetLength(); i += CharLength(i)) {
        if (set.Find(Mid(i, CharLength(i))) < 0)
            end = i + CharLength(i);
    }
    return *this = Left(end);
}

CString CString::Print(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text(std::max(std::vsnprintf(nullptr, 0, format, arguments), 0), '\0');
    va_end(arguments);
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}
