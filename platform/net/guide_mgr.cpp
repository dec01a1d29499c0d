#include "net/guide_mgr.h"

#include "net/guide_panel.h"

namespace NS_TAVRUN_GUIDE {
namespace {

class CTavrunGuideMgr final : public ITavrunGuideMgr {
public:
    void ShowTip(GuideTipRecord tip) override {
        if (tip.pane)
            m_panel.SetTip(std::move(tip));
    }

    HWND CreatePanel(HWND parent, const RECT& rect, UINT id) override {
        DestroyPanel();
        return m_panel.Create(parent, rect, id) ? GetGuideWnd() : nullptr;
    }

    void CloseTip(int kind) override { m_panel.RemoveTip(kind); }

    void DestroyPanel() override {
        if (GetGuideWnd())
            m_panel.DestroyWindow();
    }

    GuideState GetState() const override {
        if (!GetGuideWnd())
            return GuideState::Unavailable;
        return m_busy || m_panel.IsCallingHandler() ? GuideState::Busy : GuideState::Ready;
    }

    void SetBusy(bool busy) override { m_busy = busy; }
    HWND GetGuideWnd() const override { return m_panel.GetSafeHwnd(); }

private:
    CGuidePanel m_panel;
    std::atomic<bool> m_busy = false;
};

}  // namespace

ITavrunGuideMgr* CTavrunGuideMgrCreator::GetTavrunGuideMgr() {
    static ITavrunGuideMgr* const manager = new CTavrunGuideMgr;
    return manager;
}

}  // namespace NS_TAVRUN_GUIDE
