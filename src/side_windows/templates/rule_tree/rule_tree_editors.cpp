/*
 * Provides the edit box, the drop list and the scope tree that the rule tree shows over its cells.
 * The edit box keeps its own font, colours and background brush, the list paints its own entries,
 * and the scope tree lets a click on a state box or a press of the space bar through only when the
 * owning tree's CheckEditable agrees.
 */
#include "side_windows/templates/rule_tree/rule_tree_editors.h"

#include "resources/look.h"
#include "side_windows/templates/rule_tree/complex_tree.h"
#include "skin/gdi_tool_box.h"

namespace {

constexpr COLORREF kSelectedEntry = 0xDCBA96;
constexpr COLORREF kEntry = 0xFAF7F7;
constexpr COLORREF kEntryLine = 0xA7A7A7;
constexpr int kEntryIndent = 8;
constexpr int kEditFontHeight = 14;

}  // namespace

LOGFONTA InnerEditFont(int height) {
    LOGFONTA font{};
    // A negative height asks for the size of the characters themselves, without the internal
    // leading.
    font.lfHeight = -height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_CHARACTER_PRECIS;
    font.lfClipPrecision = CLIP_CHARACTER_PRECIS;
    return font;
}

QvCTInnerEdit::QvCTInnerEdit() {
    m_font.CreateFontIndirect(InnerEditFont(kEditFontHeight));
}

BOOL QvCTInnerEdit::Create(const CRect& rect, CWnd* parent, UINT id) {
    // Has no border style, as the row paints the frame around the value.
    return CWnd::Create("EDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, rect, parent, id);
}

void QvCTInnerEdit::SetBkColor(COLORREF color) {
    m_background = color;
    // The brush must follow the colour: it fills the control, while the colour only lies behind
    // the letters.
    m_brush = CBrush(color);
}

void QvCTInnerEdit::SetLogFont(const LOGFONTA& font) {
    m_font.CreateFontIndirect(font);
    SetFont(m_font, TRUE);
}

HBRUSH QvCTInnerEdit::CtlColor(HDC dc) const {
    ::SetTextColor(dc, m_textColor);
    ::SetBkColor(dc, m_background);
    // The brush stays owned by this object, so the caller must not delete it.
    return m_brush;
}

void QVCTInnerList::DrawItem(DRAWITEMSTRUCT* item) {
    // Windows sends an itemID of -1 when the list is empty.
    if (!item->hDC || static_cast<int>(item->itemID) < 0)
        return;
    CDC dc(item->hDC);
    const bool selected = item->itemState & ODS_SELECTED;
    CRect rect = item->rcItem;
    dc.FillSolidRect({rect.left, rect.top, rect.right, rect.bottom - 1}, selected ? kSelectedEntry : kEntry);
    dc.DrawLine({rect.left, rect.bottom - 1}, {rect.right, rect.bottom - 1}, kEntryLine);
    const CString text = GetText(static_cast<int>(item->itemID));
    if (text.IsEmpty())
        return;
    rect.left += kEntryIndent;
    CGdiToolBox::DrawText(dc, text, rect, {selected ? kRuleTreePaper : kRuleTreeInk});
}

BEGIN_MESSAGE_MAP(QVCTInnerTree, CMutiTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

QVCTInnerTree::~QVCTInnerTree() {
    // The window goes while this object's members, the scroll frame among them, still exist.
    if (GetSafeHwnd())
        DestroyWindow();
}

void QVCTInnerTree::AttachScrollFrame() {
    AttachScrollBars(m_frame, *this);
}

void QVCTInnerTree::OnLButtonDown(UINT flags, CPoint point) {
    UINT where = 0;
    HitTest(point, &where);
    if ((where & TVHT_ONITEMSTATEICON) && !m_owner.CheckEditable())
        return;
    CMutiTreeCtrl::OnLButtonDown(flags, point);
}

void QVCTInnerTree::OnKeyDown(UINT key, UINT repeats, UINT flags) {
    // The space bar toggles the selected item's box, just as a click does.
    if (key == VK_SPACE && !m_owner.CheckEditable())
        return;
    CMutiTreeCtrl::OnKeyDown(key, repeats, flags);
}
