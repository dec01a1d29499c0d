/*
 * Runs the history dialog modally over four saved results and acts on it as the user. The fixture
 * writes the files and loads them into the model before a test starts; Run() then blocks in
 * DoModal while the given function clicks, and hands back the dialog's answer. The dialog opens
 * with its first row ticked, and the expected button states follow from that: opening by button
 * needs exactly one tick, deleting at least one.
 */
#include <gtest/gtest.h>

#include "check/check_history.h"
#include "check/kelvora_model.h"
#include "foundation/file_util.h"
#include "foundation/settings.h"
#include "models/results/result_model.h"
#include "net/net_base.h"
#include "resources/history.h"
#include "side_windows/history/dlg_see_history.h"
#include "support/installation.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

constexpr int kListId = 6542;

// The results of three checks by the user and one by somebody else, in a project of their own.
class HistoryWindowTest : public testing::Test {
protected:
    HistoryWindowTest() {
        CNetBase::SetCurUserName("alice");
        Save("a.xml", "alice", "2026-12-01 09:00:00", "1");
        Save("b.xml", "bob", "2026-12-02 09:00:00", "2");
        Save("c.xml", "alice", "2026-12-03 09:00:00", "3,5");
        Save("d.xml", "alice", "2026-12-04 09:00:00", "屋面");
        // Indexes into paths follow the order of saving, while rows run newest first without bob's
        // file: row 0 is paths[3], row 1 is paths[2] and row 2 is paths[0].
        model.LoadHistory(paths);
    }

    // Writes a bare result, then adds the parameters the history shows. The user goes in only
    // through the private key, made from the time and the name, so that key is what marks a result
    // as somebody's own.
    void Save(const char* name, const char* user, const char* time, const char* floor) {
        const CString path = project / name;
        WriteBytes(path, R"(<CheckResult Version="3.0"/>)");
        CCheckResultModel file(path);
        ASSERT_TRUE(file.Load());
        ASSERT_TRUE(file.SetCheckingParam({floor, "梁/柱", "建模遗漏/属性合理性", time, path.ToStd(),
                                           MakePrivateKey(time, user, GetSettings().cipherKey).ToStd()}));
        paths.push_back(path.ToStd());
    }

    // Runs the dialog while `user` acts on it, and answers what it answered.
    INT_PTR Run(const std::function<void(HWND dialog, HWND list)>& user) {
        INT_PTR answer = 0;
        driver::WhileBlocked([&] { answer = dialog.DoModal(); },
                             [&] {
                                 const HWND window = driver::WaitForWindow("查看历史");
                                 user(window, driver::WaitForControl(window, kListId));
                             });
        return answer;
    }

    static CRect RowRect(HWND list, int row) {
        CRect rect;
        // The message reads the wanted part of the row from this field before it overwrites the
        // rectangle with the answer.
        rect.left = LVIR_BOUNDS;
        SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // The check box is a box's width into the first cell.
    static void ClickBox(HWND list, int row) {
        const CRect rect = RowRect(list, row);
        driver::ClickAt(list, {rect.left + 22, rect.CenterPoint().y});
    }
    static void ExpectButtons(HWND dialog, bool open, bool remove) {
        // Polled, because the buttons may change a moment after the click that causes it.
        driver::Expect(
            [&] {
                return bool(IsWindowEnabled(GetDlgItem(dialog, IDC_HISTORY_OPEN))) == open &&
                       bool(IsWindowEnabled(GetDlgItem(dialog, IDC_HISTORY_DELETE))) == remove;
            },
            CString::Formatted("open %d, delete %d", open, remove));
    }

    // The order matters: the host needs the project's path, the model the host, and the dialog
    // keeps a pointer to the model, so each must outlive those after it.
    SampleProject project;
    CSampleHost host{project.Path().ToWide()};
    std::vector<std::string> paths;
    CKelvoraModel model{host, {}, "土建"};
    CDlgSeeHistory dialog{&model, nullptr};
};

TEST_F(HistoryWindowTest, ListsTheUsersOwnResultsNewestFirstWithTheirTips) {
    const INT_PTR answer = Run([&](HWND window, HWND list) {
        EXPECT_EQ(ListView_GetItemCount(list), 3);
        ExpectButtons(window, true, true);
        // Rows 0 and 1 are now both ticked, which rules out opening but not deleting. The next two
        // clicks clear both, and then neither button is left.
        ClickBox(list, 1);
        ExpectButtons(window, false, true);
        ClickBox(list, 0);
        ClickBox(list, 1);
        ExpectButtons(window, false, false);

        const auto& grid = dynamic_cast<const CHistoryList&>(*CWnd::FromHandlePermanent(list));
        EXPECT_EQ(grid.OnToolHitTest(RowRect(list, 1).CenterPoint())->text,
                  "检查时间：2026-12-03 09:00:00\r\n\r\n检查楼层：3,5\r\n\r\n检查构件：梁/柱\r\n\r\n"
                  "错误大类：建模遗漏/属性合理性\r\n\r\n");
        // This point lies 20 pixels below the last row, where there is no result to describe.
        EXPECT_FALSE(grid.OnToolHitTest({RowRect(list, 2).left + 5, RowRect(list, 2).bottom + 20}));
        driver::MoveMouse(list, RowRect(list, 1).CenterPoint());
        driver::Expect([] { return driver::ShownTip().Find("检查楼层：3,5") > 0; }, "the tip of the second row");
        driver::SaveScreenshot(nullptr, "history_tip");
        driver::SaveScreenshot(window, "history");
        driver::MoveMouse(list, {RowRect(list, 2).left + 5, RowRect(list, 2).bottom + 20});
        driver::Expect([] { return driver::ShownTip().IsEmpty(); }, "no tip below the rows");
        // No box is ticked at this point, so the file can only come from the row that was clicked:
        // row 2, the oldest.
        driver::DoubleClickAt(list, RowRect(list, 2).CenterPoint());
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(dialog.GetSelectedFile(), paths[0]);
}

// The system takes two quick clicks on a box for a double click: they tick and clear it, and leave the dialog open. A
// double click elsewhere on a row, also in the box's own cell, opens that row whatever the boxes show.
TEST_F(HistoryWindowTest, TwoQuickClicksOnABoxTickAndClearItAndADoubleClickBesideItOpens) {
    const INT_PTR answer = Run([&](HWND window, HWND list) {
        ClickBox(list, 0);
        ExpectButtons(window, false, false);
        const CRect second = RowRect(list, 1);
        // At 22 pixels both clicks land on the box, so row 1 ends as it began; at 60, further
        // down, they miss the box but stay in its cell.
        driver::DoubleClickAt(list, {second.left + 22, second.CenterPoint().y});
        ClickBox(list, 2);
        driver::Expect([&] { return ListView_GetNextItem(list, -1, LVNI_FOCUSED) == 2; }, "the third row chosen");
        ExpectButtons(window, true, true);
        // Row 2 is the ticked one, yet row 1 must open, which is paths[2].
        driver::DoubleClickAt(list, {second.left + 60, second.CenterPoint().y});
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(dialog.GetSelectedFile(), paths[2]);
}

TEST_F(HistoryWindowTest, DeletesTheCheckedResultsOnceTheUserAgrees) {
    const INT_PTR answer = Run([&](HWND window, HWND list) {
        // Row 0 is ticked from the start, so this makes two results to delete: the newest and the
        // oldest.
        ClickBox(list, 2);
        driver::Click(window, IDC_HISTORY_DELETE);
        driver::AnswerMessageBox("确定删除", IDCANCEL);
        EXPECT_EQ(ListView_GetItemCount(list), 3);

        driver::Click(window, IDC_HISTORY_DELETE);
        driver::AnswerMessageBox("确定删除", IDOK);
        driver::Expect([&] { return ListView_GetItemCount(list) == 1; }, "one row left");
        // The remaining row moves up to row 0 but does not inherit the tick, so it must be ticked
        // before it can be opened.
        ExpectButtons(window, false, false);
        ClickBox(list, 0);
        ExpectButtons(window, true, true);
        driver::Click(window, IDC_HISTORY_OPEN);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(dialog.GetSelectedFile(), paths[2]);
    // The files themselves go, not just their rows; bob's, which was not listed, stays on disk.
    EXPECT_FALSE(FileExists(paths[0]) || FileExists(paths[3]));
    EXPECT_TRUE(FileExists(paths[1]) && FileExists(paths[2]));
    ASSERT_EQ(model.GetOwnHistory().size(), 1u);
    EXPECT_EQ(model.GetOwnHistory()[0].path, paths[2]);
}

TEST_F(HistoryWindowTest, CancelEndsWithoutAFile) {
    EXPECT_EQ(Run([](HWND window, HWND) { driver::Click(window, IDC_HISTORY_CANCEL); }), IDCANCEL);
    EXPECT_EQ(dialog.GetSelectedFile(), "");
    // Cancelling leaves the model's history as it was loaded: alice's three results.
    EXPECT_EQ(model.GetOwnHistory().size(), 3u);
}

}  // namespace
