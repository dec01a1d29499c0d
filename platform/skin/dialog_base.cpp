#include "skin/dialog_base.h"

#include "skin/gdi_tool_box.h"

namespace {

// A character of the dialog font, in dialog units and in the pixels that the windows are designed for.
constexpr CSize kCharUnits(4, 8);
constexpr CSize kCharPixels(6, 13);

CSize Rescale(CSize size, CSize actualChar) {
    return {MulDiv(MulDiv(size.cx, kCharUnits.cx, actualChar.cx), kCharPixels.cx, kCharUnits.cx),
            MulDiv(MulDiv(size.cy, kCharUnits.cy, actualChar.cy), kCharPixels.cy, kCharUnits.cy)};
}

}  // namespace

IMPLEMENT_DYNAMIC(CQvDlgBase, CDialog)

BOOL CQvDlgBase::OnInitDialog() {
    CRect actualChar(CPoint(), kCharUnits);
    MapDialogRect(GetSafeHwnd(), &actualChar);
    for (HWND control = GetWindow(GetSafeHwnd(), GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        CRect rect;
        ::GetWindowRect(control, &rect);
        const CSize at = Rescale(ScreenToClient(rect.TopLeft()) - CPoint(), actualChar.Size());
        const CSize size = Rescale(rect.Size(), actualChar.Size());
        ::MoveWindow(control, at.cx, at.cy, size.cx, size.cy, FALSE);
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(CGdiToolBox::GetFont()), FALSE);
    }
    const CSize client = GetClientRect().Size();
    const CSize wanted = Rescale(client, actualChar.Size());
    const CRect window = GetWindowRect();
    SetWindowPos(nullptr, 0, 0, window.Width() + wanted.cx - client.cx, window.Height() + wanted.cy - client.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return CDialog::OnInitDialog();
}

const DLGTEMPLATE* CQvDlgBase::LoadTemplate(UINT templateId) {
    if (!m_module)
        return CDialog::LoadTemplate(templateId);
    const HRSRC resource = FindResourceA(m_module, MAKEINTRESOURCEA(templateId), RT_DIALOG);
    return resource ? static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(m_module, resource))) : nullptr;
}

CRect CQvDlgBase::GetControlRect(int id) const {
    CRect rect;
    ::GetWindowRect(::GetDlgItem(GetSafeHwnd(), id), &rect);
    return ScreenToClient(rect);
}
