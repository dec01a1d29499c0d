#pragma once

#include <windows.h>

#include "afx/export.h"
#include "afx/wnd.h"

// What DoDataExchange binds its controls to.
struct CDataExchange {
    CWnd* m_pDlgWnd;
};

// Gives the dialog's control to `control`. Throws CResourceException when the template has no such control.
AFX_API void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

// A window made from a dialog template, which is looked up through AfxFindResourceHandle.
class AFX_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);

    // Modeless. FALSE also when OnInitDialog threw or destroyed the window.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog over its parent's top-level window (without one: the thread's main window), which is disabled
    // meanwhile. Answers the value of EndDialog; IDCANCEL when the window was destroyed or the application quits; -1
    // when it could not be made.
    virtual INT_PTR DoModal();
    // Ends DoModal, also from OnInitDialog. A modeless dialog is only hidden.
    void EndDialog(int result);

    // Gives the dialog its keyboard: Tab, Enter, Escape.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    // The base binds the controls. TRUE puts the focus on the first of them.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange*) {}
    virtual void OnOK();
    virtual void OnCancel();

    // DoModal over the top-level window of `parent`, which may be null or another thread's.
    INT_PTR DoModalOver(HWND parent);

    // The template to create the dialog from; null when there is none.
    virtual const DLGTEMPLATE* LoadTemplate(UINT templateId);

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL CreateFromTemplate(UINT templateId, HWND parent);

    UINT m_templateId;
    // A child dialog is often constructed before its parent's window exists, while the wrapper of a foreign window may
    // be dropped: so the object is kept with a watch on its life.
    CWnd* m_parent;
    std::weak_ptr<const void> m_parentLifetime;
};
