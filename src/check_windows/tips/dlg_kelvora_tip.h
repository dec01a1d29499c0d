#pragma once

#include "afx/image.h"
#include "kelvora/service.h"
#include "resources/main_window.h"
#include "skin/buttons.h"
#include "skin/hyper_link.h"
#include "skin/skin_dialog.h"
#include "skin/statics.h"

// The two reminders that the host shows before it calculates. Modal, on the caller's thread. Each answers a
// KelvoraTipResult: its first button, its second, or closed.
class CKelvoraTipBase : public CSkinDlgBase {
public:
    int GetResult() const { return m_result; }

protected:
    CKelvoraTipBase(UINT templateId, CWnd* parent);

    // Over the body, under the band of the buttons.
    virtual void DrawBackground(CDC&) {}
    void Choose(int result);
    void CloseWindow() override;
    BOOL OnEraseBkgndImpl(CDC* dc, const CRect& client) override;

private:
    int m_result = kTipClosed;
};

// No model check has been run yet: check now, or go on calculating. Its box asks not to be reminded again.
class CDlgKelvoraTip : public CKelvoraTipBase {
    DECLARE_DYNAMIC(CDlgKelvoraTip)

public:
    explicit CDlgKelvoraTip(CWnd* parent) : CKelvoraTipBase(IDD_KELVORA_TIP, parent) {}

    // Whichever way the dialog ended.
    BOOL IsNoMoreTip() const { return m_noMoreTip; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    DECLARE_MESSAGE_MAP()

private:
    void OnCheckNow() { Choose(kTipFirstChoice); }
    void OnCalculate() { Choose(kTipSecondChoice); }
    void OnNoMoreTip() { m_noMoreTip = !m_noMoreTip; }

    CRichStatic m_line1, m_line2, m_line3;
    CRichButton m_checkNow, m_calculate;
    CRichPicture m_picture;
    CHyperLink m_details;
    CQvCheckBox m_noMoreTipBox;
    BOOL m_noMoreTip = FALSE;
};

// The model check is recommended over a local check: try it now, or check locally.
class CDlgLocalKelvoraTip : public CKelvoraTipBase {
    DECLARE_DYNAMIC(CDlgLocalKelvoraTip)

public:
    explicit CDlgLocalKelvoraTip(CWnd* parent) : CKelvoraTipBase(IDD_LOCAL_KELVORA_TIP, parent) {}

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    // The picture, stretched; without it only the band.
    void DrawBackground(CDC& dc) override;

    DECLARE_MESSAGE_MAP()

private:
    void OnTryNow() { Choose(kTipFirstChoice); }
    void OnLocalCheck() { Choose(kTipSecondChoice); }

    CRichStatic m_line1, m_line2, m_line3, m_line4;
    CRichButton m_tryNow, m_localCheck;
    CHyperLink m_details;
    CImage m_background;
};

// What the library's export does: shows the dialog of that kind over the host, unless the user asked not to be
// reminded, which the named event "kelvoraTipEvent" keeps for the logon session.
int ShowTipDialog(int kind);
