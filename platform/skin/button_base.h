#pragma once

#include <windows.h>

#include "afx/tool_tip_ctrl.h"
#include "skin/control.h"

// In the order of a button's pictures.
enum class ButtonState { Normal, Hover, Pressed, Focused, Disabled };
constexpr int kButtonStateCount = 5;

// What buttons, check boxes and links share: they follow the mouse, and are clicked by it, by Space or by Enter.
class SKIN_API CButtonBase : public CSkinControl {
public:
    // Once the window exists.
    void SetToolTipText(const CString& text);

protected:
    // Focused only while the focus came by the keyboard.
    ButtonState GetState() const;
    // Sends BN_CLICKED to the parent, whose handler may delete this object.
    virtual void OnClicked();
    // False for a control that leaves Enter to the dialog's default button.
    virtual bool TakesEnter() const { return true; }

    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);

    DECLARE_MESSAGE_MAP()

private:
    void OnMouseLeave();
    void OnLButtonUp(UINT flags, CPoint point);
    LRESULT OnKeyUp(WPARAM key, LPARAM);
    LRESULT OnDialogCode(WPARAM, LPARAM message);
    void OnFocusChanged(bool focused);
    void SetFlag(bool& flag, bool value);

    CToolTipCtrl m_toolTip;
    bool m_hot = false;
    bool m_mouseDown = false;
    bool m_spaceDown = false;
    bool m_showFocus = false;
};
