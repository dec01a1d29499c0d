#include "support/large_result_file.h"

#include <algorithm>

#include "support/files.h"

namespace {

constexpr int kBigCategories = 5;

// How many errors each group holds.
struct GroupSizes {
    int rule = 1000;
    int floor = 100;
    int bigComponent = 50;
    int subComponent = 25;
    int component = 5;
};

CString Overview(int errorCount, const GroupSizes& sizes) {
    int errors[kBigCategories] = {};
    for (int index = 0; index < errorCount; ++index)
        ++errors[index / sizes.rule % kBigCategories];
    CString text = CString::Formatted(R"(<Overview FloorCount="10" ErrorCount="%d">)", errorCount);
    for (int category = 0; category < kBigCategories; ++category) {
        text += CString::Formatted(R"(<Category Name="类别%d" State="%s" ErrorCount="%d"/>)", category,
                                   errors[category] > 0 ? "ERROR" : "SUCCESS", errors[category]);
    }
    return text + "</Overview>";
}

CString RuleTag(int rule) {
    constexpr const char* kLevels[] = {"ERR_CONFIRMED", "ERR_SUSPECTED", "ERR_REMIND"};
    return CString::Formatted(
        R"(<ErrorItems RuleKey="rule%d" BigCategory="类别%d" SubCategory="规则%d" According="规范第%d条" )"
        R"(BatchFixTag="1" ErrLevel="%s" URLType="URL" URL="https://www.example.com/rules/%d">)",
        rule, rule % kBigCategories, rule, rule, kLevels[rule % std::size(kLevels)], rule);
}

CString Errors(int errorCount, const GroupSizes& sizes) {
    const struct {
        const char* element;
        const char* name;
        int size;
        int parentSize;
    } groups[] = {
        {"Floor", "楼层", sizes.floor, sizes.rule},
        {"BigComponent", "梁", sizes.bigComponent, sizes.floor},
        {"SubComponent", "框架梁", sizes.subComponent, sizes.bigComponent},
        {"Component", "KL", sizes.component, sizes.subComponent},
    };
    CString text;
    for (int index = 0; index < errorCount; ++index) {
        if (index % sizes.rule == 0)
            text += RuleTag(index / sizes.rule);
        for (const auto& group : groups) {
            if (index % group.size == 0)
                text += CString::Formatted(R"(<%s Name="%s%d" BatchFixTag="1">)", group.element, group.name,
                                           index % group.parentSize / group.size + 1);
        }
        text += CString::Formatted(
            R"(<%s Position="轴%d" ErrorName="截面过小" FixPlan="修复/定位" Type="beam" Argument="%d"/>)",
            LargeResultGuid(index), index % 100, index);
        const auto ends = [&](int size) { return (index + 1) % size == 0 || index + 1 == errorCount; };
        for (auto group = std::rbegin(groups); group != std::rend(groups) && ends(group->size); ++group)
            text += CString::Formatted("</%s>", group->element);
        if (ends(sizes.rule))
            text += "</ErrorItems>";
    }
    return text;
}

}  // namespace

void WriteLargeResultFile(const CString& path, int errorCount, ErrorSpread spread) {
    const int all = std::max(errorCount, 1);
    const GroupSizes sizes = spread == ErrorSpread::Realistic ? GroupSizes() : GroupSizes{all, all, all, all, all};
    const CString text = R"(<?xml version="1.0" encoding="utf-8"?><CheckResult Version="3.0">)" +
                         Overview(errorCount, sizes) + Errors(errorCount, sizes) + "</CheckResult>";
    const std::wstring wide = text.ToWide();
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, nullptr));
    WriteBytes(path, utf8);
}

CString LargeResultGuid(int index) {
    constexpr unsigned kScatter = 2654435761;
    return CString::Formatted("E%08X-%08X", index * kScatter, index);
}
