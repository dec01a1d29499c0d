#pragma once

#include <windows.h>

#include "afx/wnd.h"
#include "skin/export.h"

// What a drop list tells the control that opened it. The handlers may hide the list.
class IInnerListBoxNotify {
public:
    virtual void OnListItemChosen(int index, const CString& text) = 0;
    // The list lost the focus, or Escape was pressed.
    virtual void OnListClosed() = 0;

protected:
    ~IInnerListBoxNotify() = default;
};

// The list of a drop list: owner-drawn entries of one height, chosen by a click or Enter.
class SKIN_API CInnerListBox : public CWnd {
public:
    CInnerListBox() = default;
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    void SetNotify(IInnerListBoxNotify* notify) { m_notify = notify; }
    void SetItemHeight(int height) { m_itemHeight = height; }

    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int AddString(const CString& text) {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString())));
    }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    CString GetText(int index) const;
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    void SetCurSel(int index) { SendMessage(LB_SETCURSEL, index); }
    // The height that shows every entry.
    int GetTotalHeight() const { return GetCount() * m_itemHeight; }

protected:
    // The base draws the selected entry in white on blue.
    void DrawItem(DRAWITEMSTRUCT* item) override;

    DECLARE_MESSAGE_MAP()

private:
    void MeasureItem(MEASUREITEMSTRUCT* item) override { item->itemHeight = m_itemHeight; }
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnKillFocus(CWnd* next);
    void Choose(int index);

    IInnerListBoxNotify* m_notify = nullptr;
    int m_itemHeight = 22;
};

// The pop-up that carries a drop list. It takes no activation of its own and keeps its list filling it.
class SKIN_API CListOnwer : public CWnd {
public:
    void SetChildList(CInnerListBox* list) { m_list = list; }
    // A pop-up owned by `owner`'s window.
    BOOL Create(CWnd* owner);
    // Places the pop-up, in screen coordinates, and shows it without taking the activation.
    void ShowAt(const CRect& screenRect);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void OnSize(UINT type, int width, int height);

    CInnerListBox* m_list = nullptr;
};
