/*
 * Runs the template model against a scripted rule service and a sample host. The fixture connects
 * the model to the host before each test and destroys it afterwards, and the tests read the
 * answers from the shared members data, detail and found. Request counts tell an answer from the
 * cache from one that went to the service. The window tests use the same fixture under a second
 * suite name, and there a helper answers the message box or progress window while the model's call
 * blocks.
 */
#include "models/templates/template_model.h"

#include <gtest/gtest.h>

#include "foundation/host_calls.h"
#include "foundation/settings.h"
#include "models/templates/template_categories.h"
#include "support/installation.h"
#include "support/wait.h"
#include "support/window_driver.h"

using enum OperateZQTTemplStatus;

namespace {

// Puts a space after each name, the last one too, so expected strings end in a space.
std::string Names(const auto& items) {
    std::string names;
    for (const auto& item : items)
        names += item.name.ToStd() + " ";
    return names;
}

struct TemplateModelTest : testing::Test {
    void SetUp() override {
        // A fatal failure here keeps the test body from running on a model that has no host data.
        Get_TemplateAndBigCategory_Res recommended;
        ASSERT_TRUE(model.GetTemplateAndCategoryInfo(host, {"土建", {}, host.GetCheckInfo()}, recommended));
    }
    void TearDown() override {
        // The model goes before the count is taken, so that host objects it still holds are not
        // reported as leaks.
        CZQTTemplModel::Destroy();
        EXPECT_EQ(host.GetUnreleasedCount(), 0);
    }

    // The request refers to built-in template 4, and the answer replaces detail, where FirstRule
    // then looks.
    OperateZQTTemplStatus Create(const char* name, std::vector<TemplRuleChange> changes = {}) {
        return model.CreateTemplate({name, {kBuiltInTemplate, 4}, std::move(changes), FALSE, {}}, detail);
    }
    // at() throws when a level is empty, which fails the test instead of reading past the end. The
    // reference holds only until detail is next changed.
    const TemplRuleItem& FirstRule() const { return detail.bigCategories.at(0).rules.at(0); }
    size_t Requests() const { return service.GetRequests().size(); }

    ConnectedService service;
    SampleProject folder;
    CSampleHost host{folder.Path().ToWide()};
    // The instance is fetched anew for each test, since the fixture is rebuilt and TearDown has
    // destroyed the earlier one.
    CZQTTemplModel& model = *CZQTTemplModel::Instance();
    ZQTTemplUIInitData data;
    TemplDetail detail;
    std::vector<TemplOverviewItem> found;
};

using TemplateModelWindowTest = TemplateModelTest;

}  // namespace

TEST_F(TemplateModelTest, FiltersCascadeAndSearchesComeFromTheCache) {
    ASSERT_TRUE(model.GetMainFrmInitData(data));
    EXPECT_EQ(Names(data.categories.items), "全部 VarekKelvora模板 ");
    EXPECT_EQ(Names(data.provinces.items), "全部 全国 上海市 江苏省 广东省 ");
    EXPECT_EQ(Names(data.cities.items), "全部 ");
    EXPECT_EQ(data.templates.size(), 5u);
    EXPECT_EQ(data.currentDetail.info.name, "通用框架结构模板");

    // Taken once the first load has filled the cache; the tags, the search and the second load
    // below must not raise it.
    const size_t requests = Requests();
    // Index 3 is 江苏省, after 全部, 全国 and 上海市.
    const int jiangsu = data.provinces.items[3].id;
    const TemplTagList cities = model.GetCityTags(kAnyId, jiangsu);
    EXPECT_EQ(Names(cities.items), "全部 南京 苏州 ");
    // City 1 is 南京, whose one template has a shear wall structure, so the frame type of 苏州 must
    // not be offered.
    EXPECT_EQ(Names(model.GetStructTypeTags(kAnyId, jiangsu, cities.items[1].id).items), "全部 剪力墙结构 ");
    ASSERT_TRUE(model.SearchTemplate({kAnyId, jiangsu, kAnyId, kAnyId, ""}, found, nullptr));
    EXPECT_EQ(Names(found), "南京剪力墙结构模板 苏州框架结构模板 ");
    ASSERT_TRUE(model.GetMainFrmInitData(data));
    EXPECT_EQ(Requests(), requests);

    // A marker: a search that finds nothing succeeds but must leave the caller's detail as it was.
    detail.info.name = "untouched";
    ASSERT_TRUE(model.SearchTemplate({kUserTemplate, kAnyId, kAnyId, kAnyId, ""}, found, &detail));
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(detail.info.name, "untouched");

    CNetBase::SetCurUserName("bob");
    ASSERT_TRUE(model.GetMainFrmInitData(data));
    // The lists were cached for the user before, so the new name has to cause a second search.
    EXPECT_EQ(service.GetRequests("searchKelvoraTemplate").size(), 2u);
}

TEST_F(TemplateModelTest, ADetailHasItsComponentsResolvedAgainstTheProject) {
    ASSERT_TRUE(model.SearchTemplate({kBuiltInTemplate, kAnyId, 4, kAnyId, ""}, found, &detail));
    EXPECT_EQ(detail.info.name, "苏州框架结构模板");
    const std::vector<TemplSubclassState>& beams = FirstRule().components.at(0).subclasses;
    ASSERT_EQ(Names(beams), "框架梁 次梁 ");
    EXPECT_TRUE(beams[0].checked);
    EXPECT_FALSE(beams[1].checked);
}

TEST_F(TemplateModelTest, PersonalTemplatesGiveTheirCodesAndLeaveBuiltInOnesOfTheSameIdAlone) {
    ASSERT_TRUE(model.GetMainFrmInitData(data));
    ASSERT_EQ(Create("我的"), Done);
    const TemplKey key = detail.info.key;
    // The rest depends on this clash: a personal and a built-in template have the same number, and
    // only the category in the key tells them apart.
    ASSERT_EQ(key.templateId, data.currentDetail.info.key.templateId);
    EXPECT_EQ(Names(model.GetCategoryTags().items), "全部 VarekKelvora模板 我的检查模板 ");
    EXPECT_EQ(Names(model.GetProvinceTags(kUserTemplate).items), "全部 江苏省 ");
    // Creating distinguishes a name taken by a built-in template from one taken by a personal one.
    // Renaming, further down, answers NameUsed even for a built-in name.
    EXPECT_EQ(Create("上海框架结构模板"), NameUsedByBuiltIn);
    EXPECT_EQ(Create("我的"), NameUsed);

    EXPECT_EQ(model.RenameTemplate({key.templateId, "上海框架结构模板"}), NameUsed);
    EXPECT_EQ(model.RenameTemplate({key.templateId, "改名"}), Done);
    ASSERT_TRUE(model.SearchTemplate({kUserTemplate, kAnyId, kAnyId, kAnyId, ""}, found, &detail));
    EXPECT_EQ(Names(found), "改名 ");
    EXPECT_EQ(detail.info.name, "改名");

    const TemplRuleChange change{FirstRule().ruleId, TRUE, {{1, TemplParamKind::Expression, TRUE, "260"}}, {}};
    EXPECT_EQ(model.UpdateTemplateRules({key.templateId, {change}}), Done);
    // The detail is fetched again so that the 260 comes from the model and not from the request.
    ASSERT_TRUE(model.GetTemplateDetail(key, detail));
    EXPECT_EQ(FirstRule().params.at(0).value, "260");

    EXPECT_EQ(model.DeleteTemplate(key.templateId), Done);
    ASSERT_TRUE(model.GetMainFrmInitData(data));
    // All five built-in templates remain, including the one whose number was just deleted as a
    // personal template.
    EXPECT_EQ(data.templates.size(), 5u);
    EXPECT_EQ(data.currentDetail.info.name, "通用框架结构模板");

    // An answer that reports success without carrying a template must count as a failure and add
    // nothing to the cache.
    const std::string hollow =
        CRuleService::Envelope("createNewKelvoraTemplate", "<return><isSuccess>true</isSuccess></return>",
                               GetSettings().serviceNamespace.ToStd());
    service.Script("createNewKelvoraTemplate", {.body = hollow});
    EXPECT_EQ(Create("空的"), Failed);
    EXPECT_EQ(model.GetTemplateCount(kUserTemplate), 0);
}

TEST_F(TemplateModelWindowTest, OnlyAnApplyThatSucceedsReachesTheHost) {
    // Emptied first, so the five categories at the end can only come from the apply that succeeds.
    g_TemplateCategories.Replace({});
    std::vector<KelvoraBigCategoryInfo> categories;
    // The failing apply blocks in a message box, so the second function answers it meanwhile.
    driver::WhileBlocked(
        [&] {
            EXPECT_FALSE(model.ApplyTemplate({kUserTemplate, 9}, categories));
        },
        [] { driver::AnswerMessageBox("检查模板不存在", IDOK); });
    EXPECT_EQ(model.GetCurrentTemplate(), (TemplKey{kBuiltInTemplate, 1}));
    EXPECT_TRUE(host.GetCalls().empty());

    EXPECT_TRUE(model.ApplyTemplate({kBuiltInTemplate, 3}, categories));
    EXPECT_EQ(model.GetCurrentTemplate(), (TemplKey{kBuiltInTemplate, 3}));
    EXPECT_EQ(host.GetCheckInfo().templateId, 3);
    EXPECT_EQ(g_TemplateCategories.Get().size(), 5u);
}

TEST_F(TemplateModelWindowTest, AnAnswerThatComesAfterACancelIsNotCached) {
    service.Script("searchKelvoraTemplateLists", {.stall = true});
    driver::WhileBlocked([&] { EXPECT_FALSE(model.GetMainFrmInitData(data)); },
                         [] { driver::Click(driver::WaitForWindow("正在初始化"), IDCANCEL); });
    service.Resume();
    // The work goes on after the cancel and sends its next request, which proves that the late
    // answer has arrived. The wait that follows is meant to run out: for 200 ms no template may
    // show up.
    ASSERT_TRUE(WaitUntil([&] { return service.GetRequests("searchKelvoraTemplate").size() == 1; }));
    EXPECT_FALSE(WaitUntil([&] { return model.GetTemplateCount(kAnyId) > 0; }, 200));
    EXPECT_EQ(Names(model.GetCategoryTags().items), "全部 ");
}

TEST_F(TemplateModelWindowTest, ATeardownDuringTheWaitFailsTheOperation) {
    CNetBase::InitMainThread();
    service.Script("searchKelvoraTemplate", {.stall = true});
    // The stalled request keeps the call below waiting while this runs. Destroy comes before
    // Resume, so the answer cannot get in first and let the call succeed.
    CNetBase::DispatchProc2MainThread([&] {
        CZQTTemplModel::Destroy();
        service.Resume();
    });
    EXPECT_FALSE(model.GetTemplateDetail({kBuiltInTemplate, 2}, detail));
}
