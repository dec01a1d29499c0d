#pragma once

#include <windows.h>

#include <vector>

#include "skin/control.h"
#include "skin/inner_list_box.h"

// A drop-down list of texts, each with a number; the window's text is that of the selection. A choice by the user
// reaches the parent as CBN_SELCHANGE; one that the code makes is reported to nobody. Click the box, or press F4 or
// Alt+Down, to open the list.
class SKIN_API CQvComboBox : public CSkinControl, private IInnerListBoxNotify {
public:
    CQvComboBox() = default;
    ~CQvComboBox() override;

    void ResetContent();
    int AddString(const CString& text);
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CString GetLBText(int index) const;
    DWORD_PTR GetItemData(int index) const;
    void SetItemData(int index, DWORD_PTR data);
    // -1 when nothing is selected.
    int GetCurSel() const { return m_selected; }
    void SetCurSel(int index);
    bool IsDroppedDown() const { return m_popup.GetSafeHwnd() && m_popup.IsWindowVisible(); }
    void ShowDropDown(bool show);

protected:
    void Paint(CDC& dc, const CRect& client) override;

    DECLARE_MESSAGE_MAP()

private:
    struct Entry {
        CString text;
        DWORD_PTR data = 0;
    };

    void OnListItemChosen(int index, const CString& text) override;
    void OnListClosed() override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    // Selects and tells the parent, as the user does.
    void Choose(int index);

    std::vector<Entry> m_entries;
    int m_selected = -1;
    CListOnwer m_popup;
    CInnerListBox m_list;
    DWORD m_closedAt = 0;
};
