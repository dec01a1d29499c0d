#pragma once

#include <functional>
#include <vector>

#include "net/look.h"

// Private to the network library: the window of a CProgressDeamon. While it is open, shown or not yet, the other
// windows of its thread take no input.
class CWaitWnd : public CWnd {
public:
    // `cancel` is called for the button, Escape, the time limit and a destruction other than by Close.
    explicit CWaitWnd(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    ~CWaitWnd() override { Close(); }

    // A negative time limit is none.
    void Open(const CString& text, bool cancellable, int showAfterMs, int timeLimitMs);
    void Close();

    BOOL PreTranslateMessage(MSG* message) override;

    DECLARE_MESSAGE_MAP()

private:
    void DisableOthers();
    void Appear();
    CRect TrackRect() const;

    void OnCancel();
    void OnDestroy();
    void OnTimer(UINT_PTR timer);
    void OnPaint();

    std::function<void()> m_cancel;
    const CFont m_font = MakeFont();
    CFlatButton m_button;
    std::vector<HWND> m_disabled;
    HWND m_previousFocus = nullptr;
    int m_frame = 0;
};
