#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "net/guide_mgr.h"
#include "net/look.h"

// Private to the network library: the windows of the guide manager.

// The items of a tip. A click or Enter reaches the parent as LBN_DBLCLK.
class CGuideList : public CWnd {
protected:
    void DrawItem(DRAWITEMSTRUCT* item) override;

    DECLARE_MESSAGE_MAP()

private:
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void NotifyChosen();
};

// Holds the tip and shows it. The window's text is the tip's, with its marks.
class CGuidePanel : public CWnd {
public:
    BOOL Create(HWND parent, const RECT& rect, UINT id);

    // These may be called from any thread, and without a window.
    void SetTip(GuideTipRecord tip);
    void RemoveTip(int kind);
    bool IsCallingHandler() const { return m_callingHandler; }

    DECLARE_MESSAGE_MAP()

private:
    void Refresh();
    void ShowCurrentTip();
    void Arrange();
    // Answers where the text ends.
    int DrawSummary(CDC& dc, bool measureOnly) const;
    // With an item's index, or without for the link.
    void CallHandler(std::optional<size_t> item);

    void OnItemChosen();
    void OnLinkClicked() { CallHandler(std::nullopt); }
    void OnPaint();

    std::mutex m_lock;
    std::shared_ptr<GuideTipRecord> m_tip;
    std::atomic<bool> m_callingHandler = false;

    // Of the window's thread. A click on a tip that has just been replaced finds m_shown expired.
    std::weak_ptr<GuideTipRecord> m_shown;
    CString m_title;
    const CFont m_font = MakeFont();
    const CFont m_titleFont = MakeFont(FW_BOLD);
    CFlatButton m_link;
    CGuideList m_list;
};
