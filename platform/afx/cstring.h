#pragma once

#include <windows.h>

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "afx/export.h"

// A text in the system's multibyte code page. Copies share their bytes until one of them changes, and may be used on
// different threads.
//
// Lengths and positions count bytes. Searching, trimming and changing case step by character, because the second byte
// of a character can look like '\\', '|' or a letter. Ordering is by unsigned bytes.
class AFX_API CString {
public:
    CString() noexcept = default;
    CString(const char* text) : CString(text ? std::string_view(text) : std::string_view()) {}
    CString(const std::string& text) : CString(std::string_view(text)) {}
    CString(const char* text, int length) : CString(std::string_view(text, length)) {}
    explicit CString(std::string_view text);
    explicit CString(std::wstring_view text);
    // Inline, since errors and rows are copied by the hundred thousand.
    CString(const CString& other) noexcept : m_buffer(other.m_buffer) {
        if (m_buffer)
            InterlockedIncrement(&m_buffer->references);
    }
    CString(CString&& other) noexcept : m_buffer(std::exchange(other.m_buffer, nullptr)) {}
    CString& operator=(CString other) noexcept {
        std::swap(m_buffer, other.m_buffer);
        return *this;
    }
    ~CString();

    int GetLength() const { return m_buffer ? m_buffer->length : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty() { *this = CString(); }
    char GetAt(int index) const { return GetString()[index]; }

    const char* GetString() const { return m_buffer ? m_buffer->Text() : ""; }
    operator const char*() const { return GetString(); }
    std::string_view View() const { return {GetString(), static_cast<size_t>(GetLength())}; }
    std::string ToStd() const { return std::string(View()); }
    std::wstring ToWide() const;

    // The bytes of the character that begins at `index`: 1 or 2.
    int CharLength(int index) const;

    int Compare(const char* other) const { return View().compare(other); }
    int CompareNoCase(const CString& other) const;

    // These answer a position, or -1.
    int Find(const char* part, int start = 0) const;
    int Find(char character, int start = 0) const;
    int ReverseFind(char character) const;

    // Positions and counts outside the text are cut back to it.
    CString Mid(int first, int count = INT_MAX) const;
    CString Left(int count) const { return Mid(0, count); }

    void Append(std::string_view text);
    CString& operator+=(const CString& text) { return Append(text.View()), *this; }
    CString& operator+=(char character) { return Append({&character, 1}), *this; }

    // Answers the number of replacements.
    int Replace(const char* from, const char* to);
    CString& MakeLower();
    CString& TrimLeft(const char* characters = kWhiteSpace);
    CString& TrimRight(const char* characters = kWhiteSpace);

    // As printf; "%s" also takes a CString or a std::string.
    template <class... Args>
    static CString Formatted(const char* format, const Args&... args) {
        return Print(format, AsArgument(args)...);
    }
    template <class... Args>
    void Format(const char* format, const Args&... args) {
        *this = Formatted(format, args...);
    }

    friend bool operator==(const CString& a, const CString& b) { return a.View() == b.View(); }
    friend bool operator==(const CString& a, const char* b) { return a.View() == b; }
    friend bool operator==(const CString& a, const std::string& b) { return a.View() == b; }
    friend auto operator<=>(const CString& a, const CString& b) { return a.View() <=> b.View(); }
    // Spelt out, or the standard library's transparent comparators would compare the texts' addresses.
    friend bool operator<(const CString& a, const CString& b) { return a.View() < b.View(); }
    friend bool operator>(const CString& a, const CString& b) { return b < a; }
    friend CString operator+(CString a, const CString& b) { return std::move(a += b); }
    friend CString operator+(CString a, const char* b) { return a.Append(b), std::move(a); }
    friend CString operator+(const char* a, const CString& b) { return CString(a) + b; }

private:
    // Followed in memory by capacity + 1 bytes of text.
    struct Buffer {
        LONG references;
        int length;
        int capacity;
        char* Text() { return reinterpret_cast<char*>(this + 1); }
    };

    static constexpr char kWhiteSpace[] = " \t\r\n";

    static const char* AsArgument(const CString& text) { return text.GetString(); }
    static const char* AsArgument(const std::string& text) { return text.c_str(); }
    template <class T>
    static T AsArgument(T value) requires std::is_scalar_v<T> {
        return value;
    }
    static CString Print(const char* format, ...);

    Buffer* m_buffer = nullptr;
};

template <>
struct std::hash<CString> {
    size_t operator()(const CString& text) const noexcept { return std::hash<std::string_view>()(text.View()); }
};
