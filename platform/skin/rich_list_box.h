#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "afx/tool_tip_ctrl.h"
#include "afx/wnd.h"
#include "skin/export.h"
#include "skin/list_item.h"

// What the user does in a rich list box. A handler may refill the list, or delete it.
class IRichListBoxNotify {
public:
    virtual ~IRichListBoxNotify() = default;
    virtual void OnSelChanged(CRichListBox*) {}
    // After the sub-item's control has had the click. Space counts as a click on the selected row's check box.
    virtual void OnClick(int /*item*/, int /*subItem*/, CRichListBox*) {}
    virtual void OnDbClick(int /*item*/, int /*subItem*/, CRichListBox*) {}
};

struct QVHitTestinfo {
    int index = -1;
    int subItem = -1;
    CQVItem* item = nullptr;
    CQVBaseCtrl* control = nullptr;
};

// A list box whose rows are made of small controls. The rows are kept apart from the item data, which is the owner's.
// Every change has its row drawn again.
class SKIN_API CRichListBox : public CWnd {
public:
    explicit CRichListBox(IRichListBoxNotify* notify = nullptr);

    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id, DWORD exStyle = 0);

    // For the rows that are inserted from now on, and for one that is there.
    void SetItemHeight(int height) { m_itemHeight = height; }
    void SetItemHeight(int index, int height);
    void SetBkColor(COLORREF color);
    void SetStateColors(QVItemState state, ColorPair colors) { m_stateColors[state] = colors; }
    ColorPair GetStateColors(QVItemState state) const { return m_stateColors.at(state); }
    // Once the window exists.
    void SetToolTip(BOOL show, int maxWidth = 500);

    int GetCount() const { return static_cast<int>(m_items.size()); }
    // An empty row; answers its index, or -1.
    int InsertItem(int index);
    virtual void ClearAllItem();
    void EnableItem(int index, bool enable);
    void RedarwItem(int index);

    // Null, or -1, when there is no such thing.
    CQVItem* GetQVItem(int index) const;
    int IndexOf(const CQVItem* item) const;
    template <class Control = CQVBaseCtrl>
    Control* GetSubItem(int index, int subItem) const {
        const CQVItem* const item = GetQVItem(index);
        return item ? dynamic_cast<Control*>(item->GetSubItemCtrl(subItem)) : nullptr;
    }
    // Sub-items are hit where they were last drawn.
    QVHitTestinfo RichHitTest(CPoint point) const;
    CRect GetItemRect(int index) const;

    // These fail, and change nothing, when the row does not exist or has fewer sub-items than `subItem`.
    BOOL ReplaceSubItem(int index, int subItem, std::unique_ptr<CQVBaseCtrl> control);
    BOOL ReplaceSubItemWithText(int index, int subItem, const CString& text, const TextStyle& style = {});
    BOOL ReplaceSubItemWithIcon(int index, int subItem, HINSTANCE module, UINT iconId, CSize size);
    BOOL ReplaceSubItemWithCheckBox(int index, int subItem, HINSTANCE module, UINT tickedBitmap, UINT clearBitmap,
                                    bool checked);

    // A selection that is set here is reported to nobody.
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    void SetCurSel(int index) { SendMessage(LB_SETCURSEL, index); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
    void SetTopIndex(int index) { SendMessage(LB_SETTOPINDEX, index); }
    void SetItemData(int index, LPARAM data) { SendMessage(LB_SETITEMDATA, index, data); }

protected:
    // Draws over the list's background, and may shrink `rect` to what the sub-items get. The base shows the selection.
    virtual void DrawItemBkgnd(CDC& dc, CRect& rect, QVItemState state);
    // Gives each control its rectangle; false for a row that is not to be drawn. The base shares the width equally.
    virtual bool LayoutSubItems(const CRect& rect, CQVItem& item);
    // For a row of exactly two: the first `firstWidth` wide, the second with the rest.
    static bool LayoutPair(const CRect& rect, CQVItem& item, int firstWidth);
    // Asked, with the old row still selected, before a click or a key moves the selection.
    virtual bool CanChangeSelection() { return true; }

    bool CanHoldSubItem(int index, int subItem) const;
    // For a list whose owner selects rows itself: that row counts as reported, and moving back to it reports nothing.
    void SetReportedIndex(int index) { m_reportedIndex = index; }

    DECLARE_MESSAGE_MAP()

private:
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override { item->itemHeight = m_itemHeight; }
    void PostNcDestroy() override { CRichListBox::ClearAllItem(); }

    void OnPaint();
    void PaintItem(CDC& dc, int index, const CRect& rect);
    void OnTimer(UINT_PTR id);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT area, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void ToggleCheckBox(int index);
    void SetHotControl(CQVBaseCtrl* control);
    bool ReportSelection(int index);

    IRichListBoxNotify* const m_notify;
    std::vector<std::unique_ptr<CQVItem>> m_items;
    std::map<QVItemState, ColorPair> m_stateColors;
    COLORREF m_background = RGB(255, 255, 255);
    int m_itemHeight = 22;
    int m_reportedIndex = -1;
    bool m_showFocus = false;
    CQVBaseCtrl* m_hotControl = nullptr;
    CToolTipCtrl m_toolTip;
    CString m_tipText;
};
