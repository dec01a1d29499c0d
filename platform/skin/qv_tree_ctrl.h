#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include "afx/tool_tip_ctrl.h"
#include "afx/tree_ctrl.h"
#include "skin/export.h"

class CQvTreeCtrl;

enum class QvTreeItemStatus { Normal = 1, Selected = 2, Hot = 3, Disabled = 4 };

// One row of a CQvTreeCtrl, which owns it and has it draw itself and answer the mouse, in the tree's client
// coordinates. The tree stores the row's rectangle and status before each draw; the row stores where its expand box
// and its content lie, for the tree to hit-test.
class SKIN_API CQvTreeItem {
public:
    CQvTreeItem() = default;
    CQvTreeItem(const CQvTreeItem&) = delete;
    CQvTreeItem& operator=(const CQvTreeItem&) = delete;
    virtual ~CQvTreeItem() = default;

    CQvTreeCtrl* GetTree() const { return m_tree; }
    HTREEITEM GetTreeItem() const { return m_item; }
    const CRect& GetItemRect() const { return m_rect; }
    QvTreeItemStatus GetStatus() const { return m_status; }
    void SetItemRect(const CRect& rect) { m_rect = rect; }
    void SetStatus(QvTreeItemStatus status) { m_status = status; }
    const CRect& GetExpandBoxRect() const { return m_expandBox; }
    const CRect& GetContentRect() const { return m_content; }
    bool HasExpandBox() const { return m_hasExpandBox; }
    void SetHasExpandBox(bool has) { m_hasExpandBox = has; }

    // Paints the row where it was last drawn, now (`immediately`) or with the next paint.
    void RedarwItem(BOOL immediately) const;

    virtual void OnDrawItem(CDC& dc, const CRect& rect, QvTreeItemStatus status) = 0;
    // The base paints the selected and hot rows' backgrounds.
    virtual void OnDrawItemBlackground(CDC& dc, const CRect& rect, QvTreeItemStatus status);
    virtual void OnClickExpandBox() {}
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonDblClk(CPoint) {}
    virtual void OnMouseMove(CPoint) {}
    virtual void OnMouseleave() {}
    // Empty for no tip.
    virtual CString OnShowToolTip(CPoint) { return {}; }

protected:
    void SetExpandBoxRect(const CRect& rect) { m_expandBox = rect; }
    void SetContentRect(const CRect& rect) { m_content = rect; }
    // IDC_HAND or IDC_ARROW, from now until another is set.
    void SetCursor(LPCSTR cursor) const;

private:
    friend class CQvTreeCtrl;

    CQvTreeCtrl* m_tree = nullptr;
    HTREEITEM m_item = nullptr;
    CRect m_rect, m_expandBox, m_content;
    QvTreeItemStatus m_status = QvTreeItemStatus::Normal;
    bool m_hasExpandBox = false;
};

// A tree view whose rows are CQvTreeItem objects that draw themselves. It keeps the hot row and the tool tip; a
// derived tree answers the mouse.
class SKIN_API CQvTreeCtrl : public CTreeCtrl {
public:
    CQvTreeCtrl();
    ~CQvTreeCtrl() override;

    // The tree takes the item; null, and the item deleted, when the tree refuses it.
    HTREEITEM InsertItem(std::unique_ptr<CQvTreeItem> item, const CString& text, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    BOOL DeleteAllItems() override;
    CQvTreeItem* GetQvItem(HTREEITEM item) const;
    // The row under the point, anywhere along its width; null when there is none.
    CQvTreeItem* QvHitTest(CPoint point) const;
    // 0 for the top level.
    int GetLevel(HTREEITEM item) const;
    void DoExpand(HTREEITEM item) { Expand(item, TVE_TOGGLE); }
    bool IsExpanded(HTREEITEM item) const { return GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED; }

    void SetLeftOffest(int offset) { m_leftOffset = offset; }
    int GetLeftOffest() const { return m_leftOffset; }
    void SetBackgroundColor(COLORREF color);
    COLORREF GetBackgroundColor() const { return m_background; }
    // Once the window exists.
    void EnableToolTip(BOOL enable, int maxWidth, int delayMs);

protected:
    CQvTreeItem* GetHotItem() const { return m_hot; }
    void SetHotItem(CQvTreeItem* item) { m_hot = item; }
    bool IsTrackingMouse() const { return m_tracking; }
    void SetTrackingMouse(bool tracking) { m_tracking = tracking; }
    // Shows the hot row's tip for the point, or none.
    void UpdateToolTip(CPoint point);

    // Draws each visible row from the first; the base's paint calls it over the background.
    virtual void DrawVisibleItem(CDC& dc, const CRect& client);

    DECLARE_MESSAGE_MAP()

private:
    void OnPaint();

    std::map<HTREEITEM, std::unique_ptr<CQvTreeItem>> m_items;
    CQvTreeItem* m_hot = nullptr;
    bool m_tracking = false;
    int m_leftOffset = 10;
    COLORREF m_background = RGB(255, 255, 255);
    CToolTipCtrl m_toolTip;
    CString m_tipText;
};
