/*
 * Declares a tool bar that sends the user's clicks out through IDlgKelvoraRunNotify and is told
 * through its public methods what to show.
 */
#pragma once

#include "check_windows/main/kelvora_notify.h"
#include "skin/buttons.h"
#include "skin/dialog_base.h"
#include "skin/statics.h"

// The strip along the top of the run page while a check runs or is paused. Lives on the library's UI thread.
class CDlgCheckProgressToolbar : public CQvDlgBase {
    DECLARE_DYNAMIC(CDlgCheckProgressToolbar)

public:
    CDlgCheckProgressToolbar(IDlgKelvoraRunNotify& notify, CWnd* parent);

    void ShowRunning();
    void ShowPaused();
    void Reset();
    void SetProgress(int percent, const CString& text);
    // The next ShowRunning, ShowPaused or Reset loads a picture again.
    void StopAnimation() { m_animation.UnLoad(); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL PreTranslateMessage(MSG* message) override;

    DECLARE_MESSAGE_MAP()

private:
    void ShowState(UINT animation, const CString& status, bool paused);
    void ShowToggle();
    void OnPauseCheck() { m_notify.OnPause(); }
    void OnContinueCheck() { m_notify.OnResume(); }
    void OnCancelCheck();
    void OnSize(UINT type, int width, int height);
    BOOL OnEraseBkgnd(CDC* dc);

    // Held by reference, so the receiver has to outlive the bar.
    IDlgKelvoraRunNotify& m_notify;
    CRichGif m_animation;
    CSkinButton m_pause, m_continue, m_cancel;
    // Written by ShowState and read by ShowToggle, also on a resize, so that moving the buttons
    // keeps the right one up.
    bool m_paused = false;
    CRichStatic m_status;
    CSkinProgressCtrl m_progress;
    // Taken from the template's placeholder in OnInitDialog, which is gone afterwards.
    CSize m_progressSize;
};
