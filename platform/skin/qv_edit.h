#pragma once

#include <windows.h>

#include <memory>

#include "skin/control.h"

// Sent by a name box to its parent when Enter is pressed in it, unless the dialog took the key first.
constexpr UINT WM_QVEDIT_CONFIRM = WM_USER + 10000;

// The edit inside a CQvEdit.
class SKIN_API CQvInnerEdit : public CWnd {
protected:
    DECLARE_MESSAGE_MAP()

private:
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
};

// A box with rounded corners round one line of text. The inner edit's notifications reach the parent under this
// control's id.
class SKIN_API CQvEdit : public CSkinControl {
public:
    CQvEdit();
    ~CQvEdit() override;

    void SetRoundSize(CSize size) { m_round = size; }
    // Takes the edit, which gets `id` when this control is created.
    void SetInnerEdit(std::unique_ptr<CQvInnerEdit> edit, UINT id);
    CQvInnerEdit& GetInnerEdit() { return *m_edit; }

    BOOL Create(LPCSTR name, DWORD style, const CRect& rect, CWnd* parent, UINT id);
    CString GetText() const { return m_edit->GetWindowText(); }
    void SetText(const CString& text) { m_edit->SetWindowText(text); }

protected:
    void Paint(CDC& dc, const CRect& client) override;

    DECLARE_MESSAGE_MAP()

private:
    void LayOut();
    LRESULT OnEditCommand(WPARAM command, LPARAM);

    std::unique_ptr<CQvInnerEdit> m_edit;
    UINT m_editId = 1;
    CSize m_round{4, 4};
};
