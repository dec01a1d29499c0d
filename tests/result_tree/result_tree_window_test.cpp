#include <windows.h>

#include <shellapi.h>

#include "afx/app.h"
#include "foundation/digest.h"
#include "foundation/file_util.h"
#include "foundation/rule_pic_manager.h"
#include "skin/hyper_link.h"
#include "support/window_driver.h"
#include "tree_fixture.h"

// This program's entry in its import table.
extern "C" decltype(&ShellExecuteExA) __imp_ShellExecuteExA;

namespace {

std::vector<std::string> g_shellRequests;

void InterceptTheShell() {
    DWORD protection = 0;
    VirtualProtect(&__imp_ShellExecuteExA, sizeof __imp_ShellExecuteExA, PAGE_READWRITE, &protection);
    __imp_ShellExecuteExA = [](SHELLEXECUTEINFOA* request) -> BOOL {
        g_shellRequests.push_back(
            CString::Formatted("%s|%s|%s", request->lpVerb, request->lpFile, request->lpParameters).ToStd());
        return TRUE;
    };
    CHyperLink::SetRefusalReporter(
        [](const char* address) { g_shellRequests.push_back(std::string("refused ") + address); });
}

class ResultTreeWindowTest : public TreeFixture {
protected:
    void Show(bool hideIgnored = false) {
        Build(hideIgnored);
        owner.ShowWindow(SW_SHOW);
        grid.SetFocus();
    }
    CPoint Middle(const std::string& name, int column) { return Node(name).GetItem(column)->GetRect().CenterPoint(); }
    void ExpectRequest(const std::string& request, size_t count) {
        driver::Expect([&] { return owner.busy.size() == 2 * count; }, "an answer to " + CString(request));
        EXPECT_EQ(host.request, request);
    }
};

TEST_F(ResultTreeWindowTest, KeysWalkTheTreeAndTrust) {
    items["a2"].trusted = true;
    Show();
    const std::pair<WPARAM, const char*> steps[] = {
        {VK_RIGHT, "A [2F] a1 a2- 10F B 2F"},
        {VK_RIGHT, "A 2F [a1] a2- 10F B 2F"},
        {VK_RIGHT, "A 2F [a1] a2- 10F B 2F"},
        {VK_DOWN, "A 2F a1 a2- [10F] B 2F"},
        {'D', "A 2F a1 a2- [10F-] B 2F"},
        {VK_RIGHT, "A 2F a1 a2- [10F-] B 2F"},
        {'D', "A 2F a1 a2- [10F] B 2F"},
        {VK_LEFT, "[A] 2F a1 a2- 10F B 2F"},
        {VK_UP, "[A] 2F a1 a2- 10F B 2F"},
        {VK_LEFT, "[A] B 2F"},
        {VK_LEFT, "[A] B 2F"},
        {VK_DOWN, "A [B] 2F"},
        {VK_DOWN, "A B [2F]"},
        {VK_DOWN, "A B [2F]"},
    };
    const auto press = [&](WPARAM key) {
        MSG message{grid, WM_KEYDOWN, key, 0, 0, {}};
        AfxDispatchMessage(&message);
    };
    for (const auto& [key, expected] : steps) {
        press(key);
        ASSERT_EQ(Shown(), expected);
    }
    grid.SetHideIgnored(TRUE);
    press('D');  // takes two rows from the end
    EXPECT_EQ(Shown(), "[A]");
    press('D');
    EXPECT_EQ(Shown(), "");
}

TEST_F(ResultTreeWindowTest, TheMouseLocatesFixesAndTrusts) {
    Show();
    grid.ExpandOneLevel();
    const std::vector<CGridFixItem::Part> parts = FixCell("a1").GetParts();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(grid.OnToolHitTest(parts[0].rect.CenterPoint())->text, "快捷键：A");
    EXPECT_FALSE(grid.OnToolHitTest(parts[1].rect.CenterPoint()));
    EXPECT_EQ(grid.OnToolHitTest(parts[2].rect.CenterPoint())->text, "快捷键：S");

    driver::ClickAt(grid, parts[2].rect.CenterPoint());
    ExpectRequest("修复 a1:T:arg", 1);
    EXPECT_STREQ(FixCell("a1").GetParts()[2].text, "已修复");
    driver::DoubleClickAt(grid, Middle("a2", kNameColumn));
    ExpectRequest("定位 a2:T:arg", 2);
    driver::ClickAt(grid, Middle("B", kFixColumn));
    ExpectRequest("批量修复 b1:T:arg", 3);

    driver::ClickAt(grid, Middle("a2", kTrustColumn));
    driver::DoubleClickAt(grid, Middle("a2", kCaptionColumn));
    driver::PressKey('S');
    driver::PressKey(VK_UP);
    driver::PressKey('A');
    ExpectRequest("定位 a1:T:arg!", 4);
    EXPECT_EQ(grid.OnToolHitTest(Middle("a2", kTrustColumn))->text, "从信任列表移除错误");
    driver::SaveScreenshot(owner, "result_tree");
}

TEST_F(ResultTreeWindowTest, ABasisShowsItsPictureAndRunsNoProgram) {
    InterceptTheShell();
    owner.ShowWindow(SW_SHOW);
    const std::string picture = ReadBytes(driver::SaveScreenshot(owner, "basis_picture"));
    const CString folder = GetRulePicFolder(GetModuleFolder()), md5 = GetStringMD5(picture);
    const CString path = folder + "\\" + md5 + ".png";
    std::filesystem::create_directories(folder.ToWide());
    WriteBytes(path, picture);
    items["a1"].basis = {true, "http://127.0.0.1:1/a.png", "图示", md5, "png", static_cast<int>(picture.size())};
    items["a2"].basis.url = "calc.exe";
    items["a2"].basis.according = "规范";
    Show();
    grid.ExpandOneLevel();

    const CPictureTipWnd& tip = grid.GetTipWnd();
    driver::MoveMouse(grid, Middle("a1", kBasisColumn));
    driver::Expect([&] { return tip.IsWindowVisible() && tip.HasPicture(); }, "the picture tip");
    driver::ClickAt(grid, Middle("a1", kBasisColumn));
    driver::ClickAt(grid, Middle("a2", kBasisColumn));
    driver::Expect([&] { return g_shellRequests.size() == 2; }, "two requests");
    EXPECT_FALSE(tip.IsWindowVisible());
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(CString::Formatted("open|%s\\rundll32.exe|%s\\shimgvw.dll imageview_fullscreen %s", system, system, path),
              g_shellRequests[0]);
    EXPECT_EQ(g_shellRequests[1], "refused calc.exe");
    DeleteFileA(path);
}

}  // namespace
