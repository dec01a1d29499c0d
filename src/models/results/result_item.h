#pragma once

#include <map>
#include <memory>
#include <string>

#include "afx/cstring.h"

// The levels by which errors are grouped. The sort settings store these names.
inline constexpr char kLevelBigCategory[] = "错误大类";
inline constexpr char kLevelSubCategory[] = "错误小类";
inline constexpr char kLevelErrorLevel[] = "错误级别";  // only in files of version 3.0
inline constexpr char kLevelFloor[] = "楼层";
inline constexpr char kLevelBigComponent[] = "构件大类";
inline constexpr char kLevelSubComponent[] = "构件小类";
inline constexpr char kLevelComponent[] = "构件名称";

// The groups of kLevelErrorLevel.
inline constexpr char kErrorLevelConfirmed[] = "确定错误";
inline constexpr char kErrorLevelSuspected[] = "疑似错误";
inline constexpr char kErrorLevelRemind[] = "提醒";

// The group that an error belongs to on one level.
struct ResultGroupInfo {
    CString name;
    bool canBatchFix = false;
};

// An error's groups by the name of their level. A copy shares the entries, so that the errors of a group hold what
// they have in common once; changing a copy changes no other, and copies may be used on different threads.
class ResultLevels {
public:
    // Null when the error has no such level.
    const ResultGroupInfo* Find(const char* level) const;
    // Empty when the error has no such level.
    const CString& NameOf(const char* level) const;
    // Adds the level, or replaces its group.
    void Set(const char* level, ResultGroupInfo group);
    // Copies that nobody has changed since share it, and so hold the same groups. Null for none.
    const void* GetIdentity() const { return m_first.get(); }
    // Calls `visit(level, group)` for each level, in the order in which Find looks.
    template <class Visit>
    void ForEach(const Visit& visit) const {
        for (const Entry* entry = m_first.get(); entry; entry = entry->next.get())
            visit(std::string_view(entry->level), entry->group);
    }

private:
    struct Entry {
        std::string level;
        ResultGroupInfo group;
        std::shared_ptr<const Entry> next;
    };

    std::shared_ptr<const Entry> m_first;
};

// Where the basis of a rule can be seen: a web link or a picture.
struct RuleBasisInfo {
    bool isPicture = false;
    CString url;
    CString according;
    // Only for a picture.
    CString picMD5;
    CString picType;
    int picSize = 0;
};

// One error of a result file or of the trust list. Cheap to copy.
struct CheckResultItem {
    CString guid;
    CString errorName;
    CString position;
    CString type;
    CString argument;
    bool canLocate = false;
    bool canFix = false;
    bool canBatchFix = false;
    ResultLevels levels;
    RuleBasisInfo basis;
    CString ruleKey;
    bool ignored = false;
    bool fixed = false;
    bool hasErrorName = false;
    bool trusted = false;  // never set by the result model
};

// By GUID.
using CheckResultItemMap = std::map<CString, CheckResultItem>;
