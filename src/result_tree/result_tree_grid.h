#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "grid/tree_grid_ctrl.h"
#include "models/results/result_item.h"
#include "result_tree/result_wnd_helper.h"

enum ResultColumn : int { kCaptionColumn, kNameColumn, kBasisColumn, kFixColumn, kTrustColumn, kResultColumnCount };

enum class ResultFileVersion { V1, V2, V3 };

// The names of the levels to group by, the outermost first.
using GroupingLevels = std::vector<CString>;

// Big category, sub-category, floor, sub-component, component.
GroupingLevels DefaultGroupingLevels();

inline constexpr GridColorScheme kResultTreeColors{.selectedRow = 0xEAAA5D, .linkText = 0xA2661A};

// The errors of a result file or of the trust list, grouped, with the keys A (locate), S (fix) and D (trust).
//
// The owner gives it a header, the directors and the host, creates it, and calls InitColumns and BuildTree. While a
// request to the host is under way the owner is sent WM_FIX_BUSY.
class CResultTreeGrid : public CTreeGridCtrl, public CResultWndHelper {
public:
    using HeaderItemMaker = std::function<std::unique_ptr<CHeaderItem>(const CString& caption)>;

    explicit CResultTreeGrid(CWnd* owner);

    // The grid of a cell, also of one whose row is not shown; null when it is in no result tree.
    static CResultTreeGrid* Of(const CGridItem& cell);

    void SetResultFileDirector(IResultFileManageDirector* director) { m_resultFileDirector = director; }
    void SetResetSearchBarDirector(IResetSearchBarDirector* director) { m_resetSearchBarDirector = director; }
    // Errors of the first version cannot be trusted: their rows have no toggle.
    void SetFileVersion(ResultFileVersion version) { m_fileVersion = version; }
    // In the trust-list window trusted errors are what the tree is about: they are not greyed.
    void SetTrustMode(bool trustMode) { m_trustMode = trustMode; }
    bool IsTrustMode() const { return m_trustMode; }
    bool HasTrustCells() const { return m_trustMode || m_fileVersion != ResultFileVersion::V1; }

    // Inserts the five columns, with the header's plain centred items unless `makeItem` gives others.
    void InitColumns(const HeaderItemMaker& makeItem = {});
    // Shares a width among the columns, leaving room for a scroll bar.
    void FitColumns(int width);

    // Replaces the tree, ends the search and shows the first two levels.
    void BuildTree(const CheckResultItemMap& items, const GroupingLevels& levels, bool batchFixOnGroups,
                   bool hideIgnored);
    void ExpandOneLevel();
    void CollapseOneLevel();
    BOOL IsHideIgnored() const { return m_hideIgnored; }
    void SetHideIgnored(BOOL hide);

    // Finds the captions that contain the text, in any case, and shows the first. Answers their number.
    int Search(const CString& text, bool skipDisabled = true);
    BOOL NextMatch();
    BOOL PrevMatch();
    void ResetSearch();
    // Selects the first row whose caption contains the second text, else the first live one with the first text.
    BOOL SelectError(const CString& firstText, const CString& secondText);

    // For the cells.
    void TrustErrors(const ErrorKeys& keys, BOOL trust);
    void FixErrors(const ErrorKeys& keys);

    BOOL OnHeaderItemResize(int column, int width) override;

protected:
    bool OnGridKey(UINT key, const GridCellId& selected) override;

    DECLARE_MESSAGE_MAP()

private:
    void SelectFirstUsableRow();
    void MatchSubtree(const CTreeNode& node, const CString& lowerText, bool skipDisabled);
    void ShowMatch(size_t index);
    void HighlightMatch(BOOL highlight);

    void OnLeftKey(CTreeNode& node);
    void OnRightKey(CTreeNode& node);
    void StepOverIgnored(const GridCellId& from, int step);
    void OnTrustKey(CTreeNode& node);
    LRESULT OnFixJobDone(WPARAM context, LPARAM);

    IResultFileManageDirector* m_resultFileDirector = nullptr;
    IResetSearchBarDirector* m_resetSearchBarDirector = nullptr;
    std::vector<TreeGridRowPtr> m_matches;  // in tree order
    size_t m_currentMatch = 0;
    ResultFileVersion m_fileVersion = ResultFileVersion::V3;
    bool m_trustMode = false;
    bool m_hideIgnored = false;
};
