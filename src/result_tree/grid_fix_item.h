#pragma once

#include <unordered_set>
#include <vector>

#include "grid/tree_node.h"
#include "kelvora/records.h"

class CResultTreeGrid;
struct FixJobContext;

struct FixActions {
    bool canLocate = false;
    bool canFix = false;
    bool canBatchFix = false;
};

// The cell that offers to locate or fix its error, or to fix all the errors of its group.
class CGridFixItem : public CNoBorderItem {
public:
    // `type` and `argument` tell the host what the error is about.
    explicit CGridFixItem(FixActions actions, CString type = {}, CString argument = {})
        : m_type(std::move(type)), m_argument(std::move(argument)), m_actions(actions) {}

    FixActions GetActions() const { return m_actions; }
    const CString& GetType() const { return m_type; }
    const CString& GetArgument() const { return m_argument; }
    // For a group: every fixable error below it is.
    bool IsFixed() const { return m_fixed; }
    void SetFixed(bool fixed) { m_fixed = fixed; }

    // These start a request, if the cell is enabled and offers it.
    void Locate();
    void FixOrBatchFix();
    // Takes in the host's answer, on the grid's thread, and makes the owner idle.
    static void OnJobDone(CResultTreeGrid& grid, const FixJobContext& context);

    enum class Link { None, Locate, Fix, BatchFix };
    // A word of the cell and where it stands.
    struct Part {
        const char* text;
        Link link;
        CRect rect;
    };
    // From left to right; for a cell whose row is shown.
    std::vector<Part> GetParts() const;

    void OnLButtonDown(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    std::optional<ToolTip> OnToolHitTest(CPoint point) const override;

protected:
    void DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme) override;
    void OnHotLeave() override;

private:
    std::vector<Part> LayOut(const CDC& dc) const;
    Part PartAt(CPoint point) const;
    bool IsOffered(Link link) const;
    bool IsOpenError() const { return !m_fixed && (m_actions.canFix || m_actions.canBatchFix); }

    void Fix();
    void BatchFix();
    ErrorLocatorItem MakeTarget() const;
    void PostRequest(const char* action, std::vector<ErrorLocatorItem> targets) const;

    static bool HasOpenError(const CTreeNode& node);
    static bool MarkFixed(CTreeNode& node, const std::unordered_set<CString>& keys);
    static void PropagateFixed(const CTreeNode& node);

    const CString m_type;
    const CString m_argument;
    const FixActions m_actions;
    bool m_fixed = false;
    Link m_hotLink = Link::None;
};
