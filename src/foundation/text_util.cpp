#include "foundation/text_util.h"

#include <algorithm>

namespace {

template <class Text>
void Recode(Text& text, std::string_view bytes, UINT from, UINT to) {
    if (std::ranges::all_of(bytes, [](unsigned char byte) { return byte < 0x80; }))
        return;
    const int length = static_cast<int>(bytes.size());
    std::wstring wide(bytes.size(), L'\0');
    const int wideLength = MultiByteToWideChar(from, 0, bytes.data(), length, wide.data(), length);

    constexpr int kMaxBytesPerUnit = 4;
    std::string result(size_t(wideLength) * kMaxBytesPerUnit, '\0');
    result.resize(WideCharToMultiByte(to, 0, wide.data(), wideLength, result.data(), static_cast<int>(result.size()),
                                      nullptr, nullptr));
    text = result;
}

}  // namespace

void SplitString(const CString& text, const CString& separator, std::vector<CString>& pieces) {
    int start = 0;
    for (int found; !separator.IsEmpty() && (found = text.Find(separator, start)) >= 0;) {
        pieces.push_back(text.Mid(start, found - start));
        start = found + separator.GetLength();
    }
    if (start < text.GetLength())
        pieces.push_back(text.Mid(start));
}

void AnsiToUtf8(std::string& text) {
    Recode(text, text, CP_ACP, CP_UTF8);
}

void AnsiToUtf8(CString& text) {
    Recode(text, text.View(), CP_ACP, CP_UTF8);
}

void Utf8ToAnsi(std::string& text) {
    Recode(text, text, CP_UTF8, CP_ACP);
}

void Utf8ToAnsi(CString& text) {
    Recode(text, text.View(), CP_UTF8, CP_ACP);
}
