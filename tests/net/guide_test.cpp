/*
 * Drives the guide panel through real windows: a host window, the panel inside it and a tip with a
 * list of items. The fixture is also the tip's event handler, so a click or key goes through the
 * manager and back to the fixture, which records what it heard in m_heard. The manager is shared
 * by the tests, so each one must leave it without a tip.
 */
#include <gtest/gtest.h>

#include <thread>

#include "afx/wnd.h"
#include "net/guide_mgr.h"
#include "support/window_driver.h"

using namespace NS_TAVRUN_GUIDE;

namespace {

class GuideWindowTest : public testing::Test, public ITipEventHandler {
protected:
    GuideWindowTest() { m_frame.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, {100, 100, 340, 340}, nullptr, 0); }
    // The tip holds a pointer to this fixture as its handler, so it has to be closed before the
    // fixture goes.
    ~GuideWindowTest() override { m_manager.CloseTip(kGuideTipFindings); }

    HWND CreatePanel() { return m_manager.CreatePanel(m_frame, m_frame.GetClientRect(), 1); }

    GuideTipRecord MakeTip() {
        GuideTipRecord tip{kGuideTipFindings, std::make_unique<TextListPaneInfo>(),
                           std::make_unique<StrWrapper>("result.xml"), this};
        tip.pane->title = "模型问题：";
        tip.pane->text = "已查 <hl>12</hl> 条规则，发现 <hl>37</hl> 个错误！\r\n还有 <hl>5</hl> 条规则未检查，建议进行";
        for (int number = 1; number <= 8; ++number) {
            TextListItem& item = tip.pane->items.emplace_back();
            // Item 2 reads "2." with a count of 6; its payload "item 2" is what the handler gets.
            item.text.Format("%d.梁截面宽度不合理：<HL>%d</HL>个", number, number * 3);
            item.payload = std::make_unique<StrWrapper>(CString::Formatted("item %d", number));
        }
        return tip;
    }

    // The cast to a reference throws for another type of payload instead of giving a wrong text.
    static CString TextOf(GenericType* value) { return dynamic_cast<StrWrapper&>(*value).text; }

    void OnTipItem(GenericType* payload, GenericType* resultFile) override {
        // The manager is busy while it calls the handler, without a call to SetBusy.
        EXPECT_EQ(m_manager.GetState(), GuideState::Busy);
        m_heard = TextOf(payload) + " of " + TextOf(resultFile);
    }
    void OnTipLink(GenericType* resultFile) override {
        // Closes the tip from another thread and waits for it inside the handler, so CloseTip must
        // not wait for the handler to return. The result file is read after that and has to
        // outlive the closed tip.
        std::thread([this] { m_manager.CloseTip(kGuideTipFindings); }).join();
        m_heard = "all of " + TextOf(resultFile);
    }

    ITavrunGuideMgr& m_manager = *CTavrunGuideMgrCreator::GetTavrunGuideMgr();
    CWnd m_frame;
    CString m_heard;
};

TEST_F(GuideWindowTest, StateFollowsThePanelAndTheHost) {
    EXPECT_EQ(m_manager.GetState(), GuideState::Unavailable);
    const HWND panel = CreatePanel();
    EXPECT_EQ(m_manager.GetGuideWnd(), panel);
    EXPECT_EQ(m_manager.GetState(), GuideState::Ready);
    m_manager.SetBusy(true);
    EXPECT_EQ(m_manager.GetState(), GuideState::Busy);
    // Destroying the host window takes the panel with it, which ends even the busy state.
    m_frame.DestroyWindow();
    EXPECT_EQ(m_manager.GetState(), GuideState::Unavailable);
    EXPECT_EQ(m_manager.GetGuideWnd(), nullptr);
}

TEST_F(GuideWindowTest, ChoicesReachTheHandlerWhichMayCloseTheTip) {
    const HWND panel = CreatePanel();
    m_manager.ShowTip(MakeTip());
    const HWND list = driver::WaitForControl(panel, IDC_GUIDE_ITEMS);
    // The point lies on the second item, so the Down key below moves on to item 3.
    driver::ClickAt(list, {40, 36});
    driver::Expect([&] { return m_heard == "item 2 of result.xml"; }, "the clicked item");
    driver::SaveScreenshot(m_frame, "guide_panel");
    driver::PressKey(VK_DOWN);
    driver::PressKey(VK_RETURN);
    driver::Expect([&] { return m_heard == "item 3 of result.xml"; }, "the item chosen by key");

    driver::Click(panel, IDC_GUIDE_LINK);
    driver::WaitUntilGone(list);
    EXPECT_EQ(m_heard, "all of result.xml");
    EXPECT_EQ(m_manager.GetState(), GuideState::Ready);
}

}  // namespace
