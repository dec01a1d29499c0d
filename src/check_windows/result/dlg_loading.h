#pragma once

#include <windows.h>

#include "skin/dialog_base.h"
#include "skin/statics.h"

// The modal box that a window shows while a worker of its own reads: a line of text over an animation. It ends by
// itself once the awaited handle is signalled; Escape, or a request to close it, gives up waiting.
class CDlgLoading : public CQvDlgBase {
    DECLARE_DYNAMIC(CDlgLoading)

public:
    enum Result { kWaitEnded = 0, kCancelled = 1 };

    explicit CDlgLoading(CWnd* parent);
    ~CDlgLoading() override;

    void SetText(const CString& text) { m_text = text; }
    // Not owned. Without one only a cancel ends the box.
    void SetWaitHandle(HANDLE handle) { m_waitHandle = handle; }
    // After DoModal.
    int GetResult() const { return m_result; }

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

private:
    void LayOut();
    void Watch();
    void StopWatching();
    void StopWaiting();
    void OnTimer(UINT_PTR id);
    void TestWaitHandle();
    BOOL OnEraseBkgnd(CDC* dc);

    CString m_text;
    CRichStatic m_textLine;
    CRichGif m_picture;
    int m_result = kWaitEnded;
    HANDLE m_waitHandle = nullptr;
    HANDLE m_watch = nullptr;  // the system's wait for it, while the box runs
};
