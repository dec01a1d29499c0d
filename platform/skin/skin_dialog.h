#pragma once

#include <windows.h>

#include <optional>

#include "afx/image.h"
#include "skin/buttons.h"
#include "skin/dialog_base.h"

// The buttons of a title bar. Their control ids are SC_CLOSE, SC_MAXIMIZE, SC_MINIMIZE and SC_CONTEXTHELP.
constexpr DWORD kTitleClose = WS_SYSMENU;
constexpr DWORD kTitleMaximize = WS_MAXIMIZEBOX;
constexpr DWORD kTitleMinimize = WS_MINIMIZEBOX;
constexpr DWORD kTitleHelp = WS_EX_CONTEXTHELP;

// The gradient of tool bars and bottom bands.
constexpr ColorPair kBandColors{RGB(242, 246, 246), RGB(216, 220, 223)};

// A top-level dialog that draws its own title bar and frame in its client area. Its template is a WS_POPUP without a
// caption or border.
//
// The close button, Escape and Alt+F4 all reach CloseWindow. Enter clicks the focused button, else the template's
// default button, and without one does nothing.
class SKIN_API CSkinDlgBase : public CQvDlgBase {
    DECLARE_DYNAMIC(CSkinDlgBase)

public:
    // PNG pictures with a state for each ButtonState.
    struct TitleButtonPictures {
        UINT close, maximize, restore, minimize, help;
    };

    // The frame's width at the sides and at the bottom.
    static constexpr int kSideBorder = 2;
    static constexpr int kBottomBorder = 4;

    CSkinDlgBase(UINT templateId, CWnd* parent, DWORD titleButtons = kTitleClose);

    // Maximises the window, or restores it.
    void OnMaxWnd();

protected:
    BOOL OnInitDialog() override;
    // The user wants the window closed. The base sends it WM_CLOSE, which ends the dialog with IDCANCEL.
    virtual void CloseWindow();
    virtual void DoHelp() {}

    // Paints the background, of which the base's is the title bar, a plain body and the frame. Transparent controls
    // have it called for themselves too.
    virtual BOOL OnEraseBkgndImpl(CDC* dc, const CRect& client);
    void OnDrawBoder(CDC* dc, const CRect& client) const;
    // The band behind a dialog's buttons: its last `height` pixels, inside the frame, under a line.
    void DrawBottomBand(CDC* dc, int height = 50) const;

    void SetTitleHeight(int height);
    int GetTitleHeight() const { return m_titleHeight; }
    // The client area under the title bar.
    CRect GetContentRect() const;
    // Three PNG pictures: the title follows the left one, and the middle one is stretched.
    void SetShowTitleBarPic(HINSTANCE module, UINT left, UINT middle, UINT right);
    void SetBtnPicID(HINSTANCE module, const TitleButtonPictures& pictures);
    void DisableMinBtn();
    // Lets the user size the window by its edges, down to this size.
    void SetResetWindowSize(CSize smallest);

    void OnSize(UINT type, int width, int height);

    DECLARE_MESSAGE_MAP()

private:
    void CreateTitleButtons();
    void UpdateTitleButtons();
    void DrawTitleBar(CDC& dc, const CRect& bar) const;
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnNcHitTest(CPoint point);
    void OnGetMinMaxInfo(MINMAXINFO* limits);
    LRESULT OnSysCommand(WPARAM command, LPARAM);
    LRESULT OnCaptionDoubleClick(WPARAM area, LPARAM);
    void OnEnterKey();

    DWORD m_titleButtons;
    int m_titleHeight = 50;
    int m_titleTextRight = 0;
    std::optional<CSize> m_smallestSize;
    CImage m_titleLeft, m_titleMiddle, m_titleRight;
    HINSTANCE m_buttonModule;
    TitleButtonPictures m_buttonPictures;
    UINT m_shownMaximizePicture = 0;
    CSkinButton m_close, m_maximize, m_minimize, m_help;
};
