#pragma once

#include <windows.h>

#include <vector>

#include "resources/palette.h"
#include "skin/list_item.h"

class CRichListBox;

// One piece of the second line of a CQVTLTextCtrl.
struct TLTextSegment {
    CString text;
    COLORREF color = kInk;
    int height = 12;
    int weight = FW_NORMAL;
    int extraWidth = 1;  // pixels added to the measured width of the text

    TextStyle Style(COLORREF shown) const { return {shown, height, weight}; }
};

// A bold title over a row of coloured pieces, which can act as one link. The row is cut with an ellipsis where the cell
// ends; its tip then shows it whole. It lives in a row of `owner`, on the list's thread.
class CQVTLTextCtrl : public CQVBaseCtrl {
public:
    static constexpr int kTitleGap = 18;   // between the title's bottom and the row's top
    static constexpr int kLeftIndent = 5;  // of both lines
    static constexpr COLORREF kHotColor = kErrorRed;

    CQVTLTextCtrl(CRichListBox& owner, CString title, COLORREF titleColor, bool linkEnabled);

    const CString& GetTitle() const { return m_title; }
    bool IsLinkEnabled() const { return m_linkEnabled; }
    void SetLinkEnabled(bool enabled) { m_linkEnabled = enabled; }
    bool IsHot() const { return m_hot; }
    bool IsTruncated() const { return m_truncated; }
    // Where the row was last drawn, in the list's client coordinates.
    const CRect& GetLinkRect() const { return m_linkRect; }
    bool IsOverLink(CPoint point) const { return m_linkEnabled && m_linkRect.PtInRect(point); }

    void SetSegment(COLORREF color, const CString& text, int height, int weight);
    void SetSegments(std::vector<TLTextSegment> segments) { m_segments = std::move(segments); }
    const std::vector<TLTextSegment>& GetSegments() const { return m_segments; }
    // After the pieces or the link changed: takes the hot state from where the mouse is, and draws the row again.
    void UpdateLinkState();
    // The mouse has clicked the link: it is no longer hot, as the window it opens will take the mouse.
    void ResetHot(CPoint point);
    CSize MeasureSegments(HDC dc) const;

    void DrawItemCtrl(CDC& dc, const CRect& rect) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseLeave() override;
    CString OnShowToolTip(CPoint point) const override;
    bool ShowsHandCursor(CPoint point) const override { return IsOverLink(point); }

private:
    void SetHot(bool hot);
    CString JoinedText() const;

    CRichListBox& m_owner;
    const CString m_title;
    const COLORREF m_titleColor;
    static constexpr int kTitleHeight = 15;
    std::vector<TLTextSegment> m_segments;
    CRect m_linkRect;
    bool m_linkEnabled;
    bool m_hot = false;
    bool m_truncated = false;
};

// An icon and a text, indented by a level: a row of the sort settings' list.
class CQVOffsetText : public CQVTextCtrl {
public:
    static constexpr int kLeftOffset = 15;
    static constexpr int kIconGap = 5;

    CQVOffsetText(HINSTANCE module, UINT iconId, CSize iconSize, CString text, const TextStyle& style, int indent)
        : CQVTextCtrl(std::move(text), style),
          m_module(module),
          m_iconId(iconId),
          m_iconSize(iconSize),
          m_indent(indent) {}

    void DrawItemCtrl(CDC& dc, const CRect& rect) override;
    // Where the icon was last drawn.
    const CRect& GetIconRect() const { return m_iconRect; }

private:
    const HINSTANCE m_module;
    const UINT m_iconId;
    const CSize m_iconSize;
    const int m_indent;
    CRect m_iconRect;
};
