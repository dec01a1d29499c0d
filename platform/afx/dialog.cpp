#include "afx/dialog.h"

#include "afx/app.h"
#include "afx/module_state.h"

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    if (!control.GetSafeHwnd() && !control.SubclassDlgItem(id, exchange->m_pDlgWnd))
        throw CResourceException();
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {
    if (parent)
        m_parentLifetime = parent->WatchLifetime();
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    return CreateFromTemplate(templateId, SafeHwnd(parent ? parent : AfxGetMainWnd()));
}

const DLGTEMPLATE* CDialog::LoadTemplate(UINT templateId) {
    const LPCSTR name = MAKEINTRESOURCEA(templateId);
    const HINSTANCE module = AfxFindResourceHandle(name, RT_DIALOG);
    const HRSRC resource = FindResourceA(module, name, RT_DIALOG);
    return resource ? static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, resource))) : nullptr;
}

BOOL CDialog::CreateFromTemplate(UINT templateId, HWND parent) {
    const DLGTEMPLATE* const layout = LoadTemplate(templateId);
    return layout && IsWindow(CreateAttached([&] {
               return CreateDialogIndirectParamA(AfxGetInstanceHandle(), layout, parent, DialogProc, 0);
           }));
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM, LPARAM) {
    auto* const dialog = message == WM_INITDIALOG ? dynamic_cast<CDialog*>(FromHandlePermanent(window)) : nullptr;
    if (!dialog)
        return FALSE;
    const CPoint placed = dialog->GetWindowRect().TopLeft();
    BOOL focusFirst = FALSE;
    if (!AfxCallGuarded([&] { focusFirst = dialog->OnInitDialog(); }))
        ::DestroyWindow(window);
    if (!IsWindow(window))
        return FALSE;
    if (!(dialog->GetStyle() & WS_CHILD) && dialog->GetWindowRect().TopLeft() == placed)
        dialog->CenterWindow();
    return focusFirst;
}

INT_PTR CDialog::DoModal() {
    return DoModalOver(SafeHwnd(m_parentLifetime.expired() ? AfxGetMainWnd() : m_parent));
}

INT_PTR CDialog::DoModalOver(HWND parent) {
    const HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    const bool disableOwner = ::IsWindowEnabled(owner);
    if (disableOwner)
        ::EnableWindow(owner, FALSE);

    // From here on the object may be deleted under us.
    const std::shared_ptr<ModalState> state = m_modal;
    state->result = IDCANCEL;
    state->running = true;
    INT_PTR result = -1;
    HWND window = nullptr;
    AfxCallGuarded([&] {
        if (CreateFromTemplate(m_templateId, owner)) {
            window = GetSafeHwnd();
            result = ServeModal(state, window, MLF_SHOWONIDLE);
        }
    });
    state->running = false;

    // The owner comes back first, or the system would activate another application.
    if (disableOwner)
        ::EnableWindow(owner, TRUE);
    if (IsWindow(window)) {
        if (owner && GetActiveWindow() == window)
            SetActiveWindow(owner);
        ::DestroyWindow(window);
    }
    return result;
}

void CDialog::EndDialog(int result) {
    if (m_modal->running || IsInModalLoop())
        EndModalLoop(result);
    else
        ShowWindow(SW_HIDE);
}

BOOL CDialog::PreTranslateMessage(MSG* message) {
    const bool isKey = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
    const HWND window = GetSafeHwnd();
    return isKey && (message->hwnd == window || IsChild(window, message->hwnd)) && IsDialogMessageA(window, message);
}

BOOL CDialog::OnInitDialog() {
    CDataExchange exchange{this};
    DoDataExchange(&exchange);
    return TRUE;
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
