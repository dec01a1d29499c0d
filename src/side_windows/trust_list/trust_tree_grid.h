#pragma once

#include "grid/tree_grid_ctrl.h"
#include "kelvora/host.h"
#include "models/trust/trust_types.h"
#include "side_windows/trust_list/trust_list_notify.h"

class CTrustRuleItem;

enum TrustRuleColumn : int { kRuleCaptionColumn, kTrustRuleColumn };

// The rules tab of the trust-list window: big categories, their rules, and below each rule its floors and there its
// sub-components, every entry but a big category with its toggle. The keys move the selection and open and close the
// entries; D toggles. At most one entry, the last one trusted since the tree was filled, shows what trusting it means.
class CTrustTreeGrid : public CTreeGridCtrl {
public:
    CTrustTreeGrid();

    // The grid of a cell; null when it is in none.
    static CTrustTreeGrid* Of(const CGridItem& cell);

    // Not owned.
    void SetRuleDirector(ITrustRuleDirector* director) { m_director = director; }
    BOOL TrustRules(const TrustRulePath& path, BOOL trust);

    // Also adds the column's header item.
    int InsertColumn(int column, const GridColumnInfo& info) override;
    // Sorts the entries; without one, by their names.
    void SetHost(IKelvoraHost* host) { m_host = host; }
    // Replaces the tree, sorted, and shows its first two levels.
    void FillRuleTree(const TrustRuleTree& states);
    // The cell whose entry was trusted last; the one before loses its caption.
    void SetCaptionCell(CTrustRuleItem* cell);

    static TrustRulePath GetNodePath(const CTreeNode& node);
    // What trusting the entry means, in words; empty for a path that names no rule.
    static CString BuildRuleCaption(const TrustRulePath& path);

protected:
    bool OnGridKey(UINT key, const GridCellId& selected) override;

private:
    void AddNodes(CTreeNode& parent, const TrustRuleTree& nodes, int level);
    void ExpandTopLevel();
    void OnRightKey(CTreeNode& node);
    void OnLeftKey(CTreeNode& node);

    ITrustRuleDirector* m_director = nullptr;
    IKelvoraHost* m_host = nullptr;
    CTrustRuleItem* m_captionCell = nullptr;  // owned by its row, which is in the tree
};
