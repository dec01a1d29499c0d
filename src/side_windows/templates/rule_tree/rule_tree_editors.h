#pragma once

#include <windows.h>

#include "afx/gdi.h"
#include "side_windows/templates/rule_tree/rule_tree_items.h"
#include "skin/inner_list_box.h"
#include "skin/muti_tree_ctrl.h"
#include "skin/scroll_wnd.h"

class CQvComplexTree;

// The height of a drop-list entry and of a scope-tree row.
inline constexpr int kInnerRowHeight = 18;

// The font of the rule tree's edit box, `height` pixels high.
LOGFONTA InnerEditFont(int height);

// The one edit box of the rule tree, for every value cell.
class QvCTInnerEdit : public CWnd {
public:
    QvCTInnerEdit();

    BOOL Create(const CRect& rect, CWnd* parent, UINT id);
    void SetBkColor(COLORREF color);
    void SetLogFont(const LOGFONTA& font);
    // For WM_CTLCOLOREDIT: the colours, and the brush of the background.
    HBRUSH CtlColor(HDC dc) const;

private:
    COLORREF m_textColor = kRuleTreeInk;
    COLORREF m_background = GetSysColor(COLOR_WINDOW);
    CFont m_font;
    CBrush m_brush{m_background};
};

// The one drop list of the rule tree, for every choice cell.
class QVCTInnerList : public CInnerListBox {
public:
    QVCTInnerList() { SetItemHeight(kInnerRowHeight); }

protected:
    void DrawItem(DRAWITEMSTRUCT* item) override;
};

// The three-state tree of a rule's component classes and subclasses, embedded in its table. Its boxes change only
// while the rule tree lets them.
class QVCTInnerTree : public CMutiTreeCtrl {
public:
    explicit QVCTInnerTree(CQvComplexTree& owner) : m_owner(owner) {}
    ~QVCTInnerTree() override;

    void AttachScrollFrame();
    // What the rule tree places over its table: the scroll frame when there is one, which carries the tree.
    CWnd& GetPlacedWindow() { return m_frame.GetSafeHwnd() ? static_cast<CWnd&>(m_frame) : *this; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);

    CSkinScrollWnd m_frame;
    CQvComplexTree& m_owner;
};
