#pragma once

#include <windows.h>

#include "afx/dialog.h"
#include "skin/export.h"

// A dialog whose template can be tied to one module, and whose size does not depend on the system's fonts.
class SKIN_API CQvDlgBase : public CDialog {
    DECLARE_DYNAMIC(CQvDlgBase)

public:
    using CDialog::CDialog;

    // Without a module the class library searches for the template.
    void SetDlgResHandle(HINSTANCE module) { m_module = module; }

protected:
    // Makes a dialog unit 1.5 by 1.625 pixels, whatever font the system found for the template, since the windows mix
    // dialog units with pixels; gives the controls the interface font; binds them.
    BOOL OnInitDialog() override;
    const DLGTEMPLATE* LoadTemplate(UINT templateId) override;

    // Where a control of this dialog lies in the client area.
    CRect GetControlRect(int id) const;

private:
    HINSTANCE m_module = nullptr;
};
