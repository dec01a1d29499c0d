#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "afx/list_ctrl.h"
#include "grid/hover_tip.h"

class CHeaderCtrlEx;

// For a header's parent window that wants a say in the widths of its columns.
class IHeaderItemResizeNotify {
public:
    // Whether the user may drag the column to that width.
    virtual BOOL OnHeaderItemResize(int column, int width) = 0;

protected:
    ~IHeaderItemResizeNotify() = default;
};

struct HeaderColorScheme {
    COLORREF caption = 0xFCFCFC;
    COLORREF topEdge = 0x808080;
    COLORREF sideEdge = 0xFC8080;
};

// The caption of one column.
class CHeaderItem : public CObject {
    DECLARE_DYNAMIC(CHeaderItem)

public:
    // `format` is HDF_LEFT, HDF_CENTER or HDF_RIGHT.
    explicit CHeaderItem(CString text = {}, int format = HDF_LEFT) : m_text(std::move(text)), m_format(format) {}

    const CString& GetText() const { return m_text; }
    int GetFormat() const { return m_format; }
    // Whether the caption did not fit when it was last drawn.
    BOOL IsTextTruncated() const { return m_textTruncated; }

    // Null and empty until the item is added to a header.
    CHeaderCtrlEx* GetHeader() const { return m_header; }
    CRect GetRect() const;

    virtual void Draw(CDC& dc);
    virtual std::optional<ToolTip> OnToolHitTest(CPoint point) const;

protected:
    // The caption in the header's own font and colour, without the edges.
    void DrawCaption(CDC& dc);
    // The caption in the selected font.
    void DrawCaption(CDC& dc, const CRect& rect, COLORREF color);

private:
    friend class CHeaderCtrlEx;

    CString m_text;
    int m_format;
    CHeaderCtrlEx* m_header = nullptr;
    int m_column = -1;
    bool m_textTruncated = false;
};

// A list's header that paints itself, and resizes the columns itself so that its parent can refuse a width.
class CHeaderCtrlEx : public CHeaderCtrl {
    DECLARE_DYNAMIC(CHeaderCtrlEx)

public:
    // Gives the item to the first column that has none; the column must exist. Answers its index.
    int AddItem(std::unique_ptr<CHeaderItem> item, BOOL redraw = FALSE);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CHeaderItem* GetItem(int column) const;

    // -1: the system's height.
    void SetHeaderHeight(int height);
    int GetHeaderHeight() const { return m_headerHeight; }
    const HeaderColorScheme& GetColorScheme() const { return m_colorScheme; }
    void SetColorScheme(const HeaderColorScheme& scheme) { m_colorScheme = scheme; }
    HFONT GetCaptionFont();

    BOOL IsOnDivider(CPoint point) const;
    std::optional<ToolTip> OnToolHitTest(CPoint point) const;
    void RedrawNow();

protected:
    // Paints all of the header, off screen and with its font selected. `rect` begins one pixel above the client area.
    virtual void Draw(CDC& dc, const CRect& rect);
    void DrawItems(CDC& dc);

    DECLARE_MESSAGE_MAP()

private:
    bool IsTracking() const { return m_trackColumn >= 0; }
    void BeginTrack(CPoint point);
    void OnTrack(CPoint point);
    void EndTrack();
    void LayOutParent();

    void PreSubclassWindow() override { LayOutParent(); }
    LRESULT OnLayout(WPARAM, LPARAM layout);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void RefuseOwnTracking(NMHDR*, LRESULT* result) { *result = TRUE; }

    std::vector<std::unique_ptr<CHeaderItem>> m_items;
    HeaderColorScheme m_colorScheme;
    int m_headerHeight = -1;
    int m_trackColumn = -1;
    CFont m_captionFont;
    CHoverTip m_tip{*this};
};
