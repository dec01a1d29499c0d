#pragma once

#include <optional>
#include <set>

#include "foundation/xml_tree.h"
#include "kelvora/records.h"
#include "models/results/item_cache.h"
#include "models/results/result_overview.h"

// The three layouts of a result file, for CCheckResultModel alone. They work on its document and never save.

inline constexpr char kResultRoot[] = "CheckResult";
inline constexpr char kIgnoredList[] = "IgnoredItems";
inline constexpr char kFixedList[] = "FixedItems";

// Version 1.0, and all that the later ones left unchanged.
class CCheckResultModelImpl_v1 {
public:
    explicit CCheckResultModelImpl_v1(IXMLTree& tree) : m_tree(tree) {}
    virtual ~CCheckResultModelImpl_v1() = default;

    bool ReadOverview(CheckResultOverview& overview);
    bool WriteOverview(const CheckResultOverview& overview);
    CheckResultItemMap ReadErrorItems(const std::set<CString>& bigCategories);
    CheckResultItemMap ReadAllErrorItems();
    bool SetItemsIgnored(const std::set<CString>& guids, bool ignore);
    bool SetItemsFixed(const std::set<CString>& guids);
    bool ReadPathList(const char* list, std::set<CString>& guids);
    bool AddPaths(const char* list, const std::set<CString>& guids);
    bool ReadCheckingParam(CheckingParamInfo& param);
    bool WriteCheckingParam(const CheckingParamInfo& param);

protected:
    virtual bool HasErrorLevels() const { return false; }
    // On a rule's element: what its errors share.
    virtual CheckResultItem ReadErrorInfo();
    // On a Component: calls `visit` on each of its errors.
    virtual void ForEachError(const std::function<void()>& visit);
    // On an error's element.
    virtual void ReadItem(CheckResultItem& item);
    // Those that all versions have.
    void ReadItemAttributes(CheckResultItem& item);

    IXMLTree& m_tree;

private:
    struct FixPlan {
        CString text;
        bool canLocate = false;
        bool canFix = false;
        bool canBatchFix = false;
    };

    // Reads the errors from the document, which keeps them as they were loaded, of the big categories that the first
    // request wanted, and gives them the marks that the cache keeps.
    CheckResultItemMap ReadItems();
    void ApplyMarks(const char* list, bool ResultItemCache::Marks::*mark);
    CheckResultCategory ReadCategory();
    void WriteCategory(const CheckResultCategory& category);

    // These three expect the cursor on the root, and the last two leave it there.
    bool SelectOrAddChild(const char* name);
    bool AddPath(const char* list, const CString& guid);
    bool RemovePath(const char* list, const CString& guid);

    FixPlan m_lastPlan;  // the next error most likely has the same
    bool m_itemsLoaded = false;
    std::optional<std::set<CString>> m_wantedCategories;  // all when empty
    ResultItemCache m_items;
};

// Rules have keys; an error's element is named after the error, and may have a basis text of its own.
class CCheckResultModelImpl_v2 : public CCheckResultModelImpl_v1 {
public:
    using CCheckResultModelImpl_v1::CCheckResultModelImpl_v1;

protected:
    CheckResultItem ReadErrorInfo() override;
    void ForEachError(const std::function<void()>& visit) override;
    void ReadItem(CheckResultItem& item) override;
};

// Rules have error levels, which the overview counts.
class CCheckResultModelImpl_v3 : public CCheckResultModelImpl_v2 {
public:
    using CCheckResultModelImpl_v2::CCheckResultModelImpl_v2;

protected:
    bool HasErrorLevels() const override { return true; }
    CheckResultItem ReadErrorInfo() override;
};
