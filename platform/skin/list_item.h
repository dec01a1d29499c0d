#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "afx/gdi.h"
#include "skin/export.h"
#include "skin/gdi_tool_box.h"
#include "skin/picture_strip.h"
#include "skin/statics.h"

class CQVItem;
class CRichListBox;

enum class QVItemState { Normal = 1, Selected = 2, Disabled = 3 };

// One cell of a rich list box's row. It is no window: the list draws it and hands it the mouse, in the list's client
// coordinates.
class SKIN_API CQVBaseCtrl {
public:
    CQVBaseCtrl() = default;
    CQVBaseCtrl(const CQVBaseCtrl&) = delete;
    CQVBaseCtrl& operator=(const CQVBaseCtrl&) = delete;
    virtual ~CQVBaseCtrl() = default;

    virtual void DrawItemCtrl(CDC& dc, const CRect& rect) = 0;
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnMouseMove(CPoint) {}
    virtual void OnMouseLeave() {}
    // Empty for no tip.
    virtual CString OnShowToolTip(CPoint) const { return {}; }
    virtual bool ShowsHandCursor(CPoint) const { return false; }
    // How often an animated control wants to be drawn; 0 for a still one.
    virtual UINT GetFrameMs() const { return 0; }

    // Where the list last laid it out.
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    // Null while it is in no row.
    CQVItem* GetItem() const { return m_item; }
    // Has the list draw its row again.
    void Invalidate() const;

private:
    friend class CQVItem;

    CQVItem* m_item = nullptr;
    CRect m_rect;
};

// One row of a rich list box. It owns its controls.
class SKIN_API CQVItem {
public:
    explicit CQVItem(CRichListBox& list) : m_list(list) {}
    CQVItem(const CQVItem&) = delete;
    CQVItem& operator=(const CQVItem&) = delete;

    CRichListBox& GetList() const { return m_list; }
    QVItemState GetState() const;
    bool IsEnabled() const { return m_enabled; }
    void Enable(bool enable) { m_enabled = enable; }

    int GetSubItemCount() const { return static_cast<int>(m_controls.size()); }
    // Null when there is no such sub-item.
    CQVBaseCtrl* GetSubItemCtrl(int index) const;
    // Puts the control at `index`, which is at most the count, and answers the one that was there.
    std::unique_ptr<CQVBaseCtrl> ExchangeSubItemCtrl(int index, std::unique_ptr<CQVBaseCtrl> control);

private:
    CRichListBox& m_list;
    std::vector<std::unique_ptr<CQVBaseCtrl>> m_controls;
    bool m_enabled = true;
};

// One line of text; its tip shows what did not fit.
class SKIN_API CQVTextCtrl : public CQVBaseCtrl {
public:
    CQVTextCtrl(CString text, const TextStyle& style) : m_text(std::move(text)), m_style(style) {}

    const CString& GetText() const { return m_text; }
    void DrawItemCtrl(CDC& dc, const CRect& rect) override;
    CString OnShowToolTip(CPoint) const override { return m_truncated ? m_text : CString(); }

protected:
    const CString m_text;
    TextStyle m_style;

private:
    bool m_truncated = false;
};

class SKIN_API CQVIconCtrl : public CQVBaseCtrl {
public:
    CQVIconCtrl(HINSTANCE module, UINT id, CSize size) : m_module(module), m_id(id), m_size(size) {}

    UINT GetIconId() const { return m_id; }
    void DrawItemCtrl(CDC& dc, const CRect& rect) override;

private:
    const HINSTANCE m_module;
    const UINT m_id;
    const CSize m_size;
};

class SKIN_API CQVGIFCtrl : public CQVBaseCtrl {
public:
    bool Load(HINSTANCE module, UINT id) { return m_animation.Load(module, id); }
    void DrawItemCtrl(CDC& dc, const CRect& rect) override { m_animation.Draw(dc, rect); }
    UINT GetFrameMs() const override { return m_animation.GetFrameMs(); }

private:
    CAnimation m_animation;
};

// A click anywhere in its cell changes it.
class SKIN_API CQVCheckBoxCtrl : public CQVBaseCtrl {
public:
    CQVCheckBoxCtrl(HINSTANCE module, UINT tickedBitmap, UINT clearBitmap, bool checked);

    bool GetCheck() const { return m_checked; }
    void SetCheck(bool checked);
    void DrawItemCtrl(CDC& dc, const CRect& rect) override;
    void OnLButtonDown(CPoint) override { SetCheck(!m_checked); }

private:
    const CPictureStrip m_ticked, m_clear;
    bool m_checked;
};
