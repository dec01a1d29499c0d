/*
 * Checks how rule pictures are downloaded, verified and found again on disk. A local service
 * answers each offered address in a scripted way, and a window receives the path once a download
 * is done. Further tests ask for files already in a folder and look up that folder by product.
 */
#include <gtest/gtest.h>

#include "foundation/digest.h"
#include "foundation/rule_pic_manager.h"
#include "support/installation.h"
#include "support/wait.h"

namespace {

constexpr int WM_PICTURE = WM_USER + 1;

class CListener : public CWnd {
public:
    CListener() { CreateEx(0, nullptr, "", WS_POPUP, {}, nullptr, 0); }

    CString m_path;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The path arrives as a pointer in lParam and is copied while the message is handled.
        if (message == WM_PICTURE)
            m_path = reinterpret_cast<const char*>(lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class RulePicTest : public testing::Test {
protected:
    RulePicTest() {
        // Digest and size both describe the body "picture", so any other body counts as wrong.
        m_rule.picMD5 = GetStringMD5("picture").ToStd();
        m_rule.picType = "png";
        m_rule.picSize = 7;
    }

    // Adds an address that answers so, once.
    void Offer(const Misbehaviour& reply) {
        m_service.Script(CRuleService::kPicture, reply);
        // Numbers each address, so the requests show which offer was used.
        m_rule.url +=
            m_service.GetBaseAddress() + "pictures/p.png?try=" + std::to_string(++m_offers) + kPictureUrlSeparator;
    }

    CRuleService m_service;
    const TempFolder m_folder;
    CRulePicManager m_manager{m_folder / "a\\图片"};
    RuleRecord m_rule;
    CListener m_listener;
    int m_offers = 0;
};

TEST_F(RulePicTest, TakesTheFirstAddressThatGivesTheRightFileAndKeepsIt) {
    // The first entry causes no request. The next three fail by status, by content and by a broken
    // transfer; the fourth offer stalls, then delivers. The fifth is never asked.
    m_rule.url = "no address||";
    Offer({.body = "picture", .status = 404});
    Offer({.body = "picturE"});
    Offer({.body = "picture", .breakOff = true});
    Offer({.stall = true, .body = "picture"});
    Offer({.body = "picture"});
    EXPECT_EQ(m_manager.GetRulePic(m_rule), "");
    // The fourth request is stalled now, so the download is surely still running when the listener
    // joins.
    ASSERT_TRUE(WaitUntil([&] { return m_service.GetRequests().size() == 4; }));
    // Joins the download that is under way.
    EXPECT_EQ(m_manager.GetRulePic(m_rule, m_listener, WM_PICTURE), "");
    m_service.Resume();
    ASSERT_TRUE(WaitUntil([&] { return !m_listener.m_path.IsEmpty(); }));

    EXPECT_EQ(m_listener.m_path, m_folder / ("a\\图片\\" + m_rule.picMD5 + ".png"));
    EXPECT_EQ(ReadBytes(m_listener.m_path), "picture");
    // The file is now on disk, so the path comes back at once and the request count stays at 4.
    EXPECT_EQ(m_manager.GetRulePic(m_rule), m_listener.m_path);
    EXPECT_EQ(m_service.GetRequests().size(), 4u);
    EXPECT_TRUE(m_service.GetRequests().back().path.ends_with("?try=4"));
}

TEST_F(RulePicTest, AnswersOnlyAPlainlyNamedFileOfTheRightContent) {
    CreateDirectoryA(m_folder / "cache", nullptr);
    CCloudPicMng offline(false, m_folder / "cache");
    const auto ask = [&](const CString& name, int size) {
        // No address is given, so an answer can come only from a file already in the folder.
        return offline.GetPic(name, m_rule.picMD5, {}, size, CCloudPicMng::kNoMessage, nullptr);
    };
    // The second byte of this character is that of a backslash.
    for (const char* const name : {"outside.png", "cache\\乗.png"})
        WriteBytes(m_folder / name, "picture");
    // Seven bytes like the right one, so the digest alone tells it apart.
    WriteBytes(m_folder / "cache\\damaged.png", "pictur\xFF");

    EXPECT_EQ(ask("乗.png", 7), m_folder / "cache\\乗.png");
    EXPECT_EQ(ask("乗.png", 8), "");
    // Names with a folder part are refused even when they lead to the right file, as "./" does; so
    // is the NTFS stream form.
    for (const char* const name : {"damaged.png", "..\\outside.png", "../outside.png", "./乗.png", "乗.png::$DATA"})
        EXPECT_EQ(ask(name, 7), "") << name;
}

TEST(RulePicFolderTest, FollowsTheProduct) {
    const TempFolder folder;
    EXPECT_EQ(GetRulePicFolder(folder / ""), "");
    const std::pair<std::string, CString> kCases[] = {{"2", folder / "OstrePic\\Kelvora"},
                                                      {"3x", folder / "sysdata\\KelvoraPics"},
                                                      {"4", ""},
                                                      {"5", folder / "sysdata\\KelvoraPics"}};
    for (const auto& [product, expected] : kCases) {
        // The file is rewritten for each product, so the folder must be worked out anew on every
        // call.
        WriteBytes(folder / "live.conf", "[PRODUCT OPTION]\r\nPRODUCT ID=" + product);
        EXPECT_EQ(GetRulePicFolder(folder / ""), expected) << product;
    }
}

}  // namespace
