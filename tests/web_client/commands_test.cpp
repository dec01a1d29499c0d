#include <gtest/gtest.h>

#include "foundation/digest.h"
#include "foundation/settings.h"
#include "net/net_base.h"
#include "net/varek_exception.h"
#include "support/installation.h"
#include "web_client/commands/exec_soap_cmd.h"
#include "web_client/commands/service_time.h"

namespace {

using Texts = std::vector<std::string>;

// The name's last character ends in the byte of a backslash.
const std::vector<DllFileInfo> kModules = {{"模块<&>乗.dll", "0123", "1.2"}, {"b.dll", "4567", "3.4"}};
const ProjectCheckInfo kProject = {"框架结构", "上海市", "上海", kNoId, kNoId, "一号楼"};
const GetTemplateInfoParam kFirstTemplate = {{kBuiltInTemplate, 1}, kModules};

class CommandTest : public testing::Test {
protected:
    template <class Res, class Arg>
    Res Run(SoapCmd id, const Arg& argument) {
        Res result{};
        CString error;
        EXPECT_TRUE(ExecSoapCmd(id, &argument, &result, &error)) << error.GetString();
        return result;
    }

    static std::string Envelope(const char* operation, const std::string& content) {
        std::string envelope = CRuleService::Envelope(operation, content, GetSettings().serviceNamespace.ToStd());
        return envelope.insert(envelope.find(" xmlns:"), " xmlns:i='http://www.w3.org/2001/XMLSchema-instance'");
    }
    void Reply(const char* operation, const std::string& content) {
        m_service.Script(operation, {.body = Envelope(operation, content)});
    }
    ServiceRequest LastRequest() const { return m_service.GetRequests().back(); }

    ConnectedService m_service;
};

TEST_F(CommandTest, FactoryRefusesUnknownIdsAndWrongArguments) {
    const int number = 1;
    int out = 7;
    CString error = "kept";
    for (const int id : {-1, 0, 1, 11, 14, static_cast<int>(SoapCmd::GetTemplate)})
        EXPECT_FALSE(ExecSoapCmd(static_cast<SoapCmd>(id), &number, &out, &error)) << id;
    EXPECT_EQ(out, 7);
    EXPECT_EQ(error, "kept");
    EXPECT_TRUE(m_service.GetRequests().empty());
}

TEST_F(CommandTest, PagesAreSignedAndLeaveTheArgumentAlone) {
    m_service.SetRuleCount(250);
    Get_KelvoraRules_Arg argument{1, {1, 2, 3, 4, 5}, kModules, 0, 200, kBuiltInTemplate, "TOKEN", "一号楼"};
    size_t received = 0;
    for (argument.pageNumber = 1; argument.pageNumber <= 2; ++argument.pageNumber) {
        const auto page = Run<Get_KelvoraRules_ResV2>(SoapCmd::GetCheckRules, argument);
        EXPECT_EQ(CNetBase::RSADecypt(page.sign), "TOKEN");
        received += page.rules.size();
        EXPECT_EQ(received, argument.pageNumber == 1 ? 200 : page.totalCount);

        const ServiceRequest request = LastRequest();
        EXPECT_EQ(request.path, "/webservice/kelvora/QVKelvora201212");
        EXPECT_EQ(request.Value("kelvoraProjName"), "一号楼");
        EXPECT_EQ(request.Values("fileName"), (Texts{kModules[0].fileName, "b.dll"}));
        EXPECT_EQ(request.Values("fileVersion"), (Texts{"1.2", "3.4"}));
        EXPECT_EQ(request.Values("bigCategroyIds"), (Texts{"1", "2", "3", "4", "5"}));
    }
}

TEST_F(CommandTest, GuideRulesArriveInTheSystemCodePageAlsoWhenCompressed) {
    const GuideCheckRuleParam argument{kProject, "汇总计算", "土建", kModules, "TOKEN", {}};
    for (const bool gzip : {false, true}) {
        m_service.Script(CRuleService::kAny, {.gzip = gzip});
        const auto result = Run<Get_KelvoraRules_ResV2>(SoapCmd::GetGuideCheckRules, argument);
        ASSERT_FALSE(result.rules.empty());
        const KelvoraRuleInfo& first = result.rules[0];
        EXPECT_EQ(first.rule.ruleName, "梁截面宽度不合理");
        EXPECT_EQ(first.rule.bigCategoryName, "属性合理性");
        EXPECT_EQ(first.rule.errorLevel, "ERR_CONFIRMED");
        EXPECT_EQ(first.methodName, "CheckRange");
        EXPECT_EQ(first.components.at(0).first, "梁");
        EXPECT_EQ(first.expressions.GetSize(), 2);
    }
    EXPECT_EQ(LastRequest().Value("triggerName"), "汇总计算");
    EXPECT_EQ(LastRequest().Value("province"), "上海市");
    // This operation alone takes the modules' names in the system's code page, which the service cannot read as UTF-8.
    const Texts names = LastRequest().Values("fileName");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0], kModules[0].fileName);
    EXPECT_EQ(names[1], "b.dll");
}

TEST_F(CommandTest, RulesTolerateNilAbsentAndUnknownElements) {
    Reply("getKelvoraRuleList", R"(<return><kelvoraRuleInfos i:nil="true"/><kelvoraRuleInfos/>
        <kelvoraRuleInfos><URLType>PICTURE</URLType><URL>unused</URL><novel><x/></novel><ruleName>n</ruleName>
          <according>a</according><bigCategoryName>b</bigCategoryName><subCategoryName>s</subCategoryName>
          <kelvoraComponentInfos i:nil="true"/><unCheckedComponentInfos><subTypeName>u</subTypeName></unCheckedComponentInfos>
          <kelvoraMethodInfo><kelvoraExpressionInfos><expression>e</expression><restraint>r</restraint></kelvoraExpressionInfos>
            <kelvoraCustomParamInfos><paramName>p</paramName><paramValue>v</paramValue></kelvoraCustomParamInfos></kelvoraMethodInfo>
          <kelvoraRulePictureFileInfo><downloadURLList>x</downloadURLList><downloadURLList i:nil="true"/>
            <downloadURLList>y</downloadURLList><fileName>f.g.png</fileName><fileMD5>m</fileMD5><fileSize>9</fileSize>
          </kelvoraRulePictureFileInfo></kelvoraRuleInfos>
        <kelvoraRuleInfos><URLType>HYPERLINK</URLType><URL>link</URL></kelvoraRuleInfos>
        <kelvoraRuleInfos><URLType>PICTURE</URLType></kelvoraRuleInfos><isIntegral>1</isIntegral></return>)");
    const auto page = Run<Get_KelvoraRules_ResV2>(SoapCmd::GetCheckRules, Get_KelvoraRules_Arg());
    ASSERT_EQ(page.rules.size(), 4u);
    EXPECT_EQ(page.totalCount, 0);
    EXPECT_TRUE(page.isIntegral);
    EXPECT_FALSE(page.rules[0].hasText);

    const KelvoraRuleInfo& full = page.rules[1];
    EXPECT_TRUE(full.hasText);
    EXPECT_EQ((Texts{full.rule.url, full.rule.picType, full.rule.picMD5}), (Texts{"x||y", "png", "m"}));
    EXPECT_EQ(full.rule.picSize, 9);
    EXPECT_EQ(GetStringMD5("nbsaPICTUREx||y"), full.rule.ruleKey);
    EXPECT_TRUE(full.components.empty());
    EXPECT_EQ(full.uncheckedComponents.at(0).second, "u");
    EXPECT_EQ(full.expressions.GetAt(0).first + full.expressions.GetAt(0).second, "re");
    EXPECT_EQ(full.customParams.GetAt(0).first + full.customParams.GetAt(0).second, "pv");
    EXPECT_EQ(page.rules[2].rule.url, "link");
    EXPECT_EQ(page.rules[3].rule.url, "");
}

TEST_F(CommandTest, RecommendsATemplateAndListsItsCategories) {
    const auto result = Run<Get_TemplateAndBigCategory_Res>(SoapCmd::GetTemplateAndBigCategory,
                                                            Get_TemplateAndBigCategory_Arg{"土建", kModules, kProject});
    EXPECT_EQ(result.templateName, "上海框架结构模板");
    EXPECT_EQ(result.ruleLatestUpdateTime, "2026-11-20 09:30:00");
    const auto categories = Run<std::vector<KelvoraBigCategoryInfo>>(
        SoapCmd::GetTemplateBigCategory, GetTemplateInfoParam{{result.templateCategory, result.templateId}, kModules});
    ASSERT_EQ(categories.size(), result.bigCategories.size());
    EXPECT_EQ(categories.at(0).bigCategoryId, 1);
    EXPECT_EQ(categories.at(0).bigCategoryName, "属性合理性");
    EXPECT_EQ(LastRequest().path, "/webservice/kelvora/QVKelvoraCustom");
}

TEST_F(CommandTest, FiltersSendOnlyWhatIsChosen) {
    const auto rows = Run<std::vector<TemplFilterCondition>>(SoapCmd::GetTemplateTagInfo, std::string("土建"));
    const auto row = std::ranges::find(rows, "苏州", [](const auto& each) { return each.city.name.ToStd(); });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->category.name, "VarekKelvora模板");

    const auto found = Run<std::vector<TemplOverviewItem>>(
        SoapCmd::GetTemplateList, TemplFitToParam{kAnyId, row->province.id, row->city.id, kAnyId, "土建"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name + found[0].province + found[0].city + found[0].structType,
              "苏州框架结构模板江苏省苏州框架结构");
    EXPECT_TRUE(LastRequest().Values("templateCategory").empty());
    EXPECT_TRUE(LastRequest().Values("structTypeId").empty());
}

TEST_F(CommandTest, UnknownCategoryDropsOnlyItsRow) {
    std::string rows = "<return i:nil='true'/><return/>";
    for (const std::string category : {"USER_TEMPLATE", "7", "0"})
        rows += "<return><templCategory>" + category + "</templCategory></return>";
    Reply("getKelvoraFilterConditions", rows);
    std::vector<int> ids;
    for (const auto& row : Run<std::vector<TemplFilterCondition>>(SoapCmd::GetTemplateTagInfo, std::string()))
        ids.push_back(row.category.id);
    EXPECT_EQ(ids, (std::vector{kNoId, kUserTemplate, kBuiltInTemplate}));

    Reply("getKelvoraFilterConditions", "<return><templCategory>NOVEL</templCategory></return>");
    const std::string major;
    EXPECT_FALSE(RunSoapCmd(SoapCmd::GetTemplateTagInfo, &major)->success);
}

TEST_F(CommandTest, ATemplateIsCreatedChangedRenamedAndDeleted) {
    const TemplRuleInfo base =
        Run<GET_TEMP_DETAIL_RES>(SoapCmd::GetTemplate, kFirstTemplate).bigCategories.at(0).rules.at(0);
    EXPECT_EQ(base.urlType, kUrlTypePicture);
    EXPECT_FALSE(base.picture.urls.empty());
    TemplParamValue param = base.params.at(0);
    param.value = "250";
    CreateTemplParam wanted{
        "我的模板", kFirstTemplate.key, {{base.ruleId, TRUE, {param}, {{"框架梁", FALSE, "梁"}}}}, FALSE, kModules};

    const auto created = Run<CREATE_TEMP_RES>(SoapCmd::CreateTemplate, wanted);
    ASSERT_TRUE(created.isSuccess && created.createdTemplate);
    const GetTemplateInfoParam mine{created.createdTemplate->info.key, {}};
    const TemplRuleInfo& changed = created.createdTemplate->bigCategories.at(0).rules.at(0);
    EXPECT_TRUE(changed.params.at(0) == param);
    EXPECT_EQ(changed.uncheckedComponents.at(0).second, "框架梁");
    EXPECT_EQ(Run<CREATE_TEMP_RES>(SoapCmd::CreateTemplate, wanted).conflictTemplCategoryId, kUserTemplate);

    const int id = mine.key.templateId;
    Run<int>(SoapCmd::UpdateTemplate, UpdateTemplParam{id, {{base.ruleId, FALSE, {}, {}}}});
    using Status = OperateZQTTemplStatus;
    EXPECT_EQ(Run<Status>(SoapCmd::RenameTemplate, RenameTemplParam{id, "通用框架结构模板"}), Status::NameUsed);
    EXPECT_EQ(Run<Status>(SoapCmd::RenameTemplate, RenameTemplParam{id, "新名称"}), Status::Done);
    const auto detail = Run<GET_TEMP_DETAIL_RES>(SoapCmd::GetTemplate, mine);
    EXPECT_EQ(detail.info.name, "新名称");
    EXPECT_FALSE(detail.bigCategories.at(0).rules.at(0).isChecked);

    Run<int>(SoapCmd::DeleteTemplate, id);
    EXPECT_FALSE(RunSoapCmd(SoapCmd::GetTemplate, &mine)->success);
}

TEST_F(CommandTest, RuleChangesHaveTheServicesForm) {
    Reply("modifyKelvoraTemplate", "");
    const std::vector<TemplParamValue> params = {{2, TemplParamKind::Expression, FALSE, "x"},
                                                 {3, TemplParamKind::Custom, TRUE, "y"}};
    Run<int>(SoapCmd::UpdateTemplate, UpdateTemplParam{5, {{1, TRUE, params, {{"s", FALSE, "c"}}}}});
    const std::string body = LastRequest().body;
    EXPECT_NE(
        body.find(
            "<ns1:modifyKelvoraTemplate><modifyTemplate><templRules><isChecked>true</isChecked>"
            "<modifyComponents><bigTypeName>c</bigTypeName><isChecked>false</isChecked><subTypeName>s</subTypeName></"
            "modifyComponents>"
            "<modifyCustamParams><customParamId>3</customParamId><customParamValue>y</customParamValue></"
            "modifyCustamParams>"
            "<modifyExpresses><checked>false</checked><expressId>2</expressId><expressValue>x</expressValue></"
            "modifyExpresses>"
            "<ruleId>1</ruleId></templRules><templateId>5</templateId></modifyTemplate></ns1:modifyKelvoraTemplate>"),
        body.npos)
        << body;
}

TEST_F(CommandTest, AnEmptyAnswerIsNeverTakenForDone) {
    for (const char* const content : {"", "<return>7</return>"}) {
        Reply("modifyKelvoraTemplateName", content);
        EXPECT_EQ(Run<OperateZQTTemplStatus>(SoapCmd::RenameTemplate, RenameTemplParam()),
                  OperateZQTTemplStatus::Failed);
    }
    Reply("createNewKelvoraTemplate", "");
    const auto created = Run<CREATE_TEMP_RES>(SoapCmd::CreateTemplate, CreateTemplParam());
    EXPECT_FALSE(created.isSuccess);
    EXPECT_EQ(created.conflictTemplCategoryId, kNoId);
}

TEST_F(CommandTest, HeaderCarriesFixedIdsAndNilForNoSession) {
    RunSoapCmd(SoapCmd::GetTemplate, &kFirstTemplate, "a<b");
    const std::string session = LastRequest().Value("QVSessionId");
    EXPECT_FALSE(session.empty());
    EXPECT_NE(LastRequest().body.find(R"(</QVTag><QVSessionId id="_3">)" + session +
                                      R"(</QVSessionId><QVCustomTag id="_4">a&lt;b<)"),
              std::string::npos)
        << LastRequest().body;

    CNetBase::SetCurUserName("");
    RunSoapCmd(SoapCmd::GetTemplate, &kFirstTemplate);
    for (const char* const part :
         {R"(<SOAP-ENV:Header><QVTag id="_2">)", R"(<QVSessionId id="_3" xsi:nil="true"/></SOAP-ENV:Header>)"})
        EXPECT_NE(LastRequest().body.find(part), std::string::npos) << LastRequest().body;
}

TEST_F(CommandTest, EveryBrokenReplyFailsWithAText) {
    const std::string good = Envelope("deleteKelvoraTemplate", "");
    const auto wrapped = [](const std::string& content) {
        return "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'>" + content + "</e:Envelope>";
    };
    const std::string response =
        "<e:Body><n:deleteKelvoraTemplateResponse xmlns:n='" + GetSettings().serviceNamespace.ToStd() + "'/></e:Body>";
    const std::pair<const char*, Misbehaviour> kCases[] = {
        {"404", {.body = "not found", .status = 404}},
        {"500", {.body = "<html>oops</html>", .status = 500}},
        {"500 with a response", {.body = good, .status = 500}},
        {"no content", {.body = ""}},
        {"accepted", {.body = "", .status = 202}},
        {"empty body", {.body = wrapped("<e:Body></e:Body>")}},
        {"empty body element", {.body = wrapped("<e:Body/>")}},
        {"another response", {.body = Envelope("modifyKelvoraTemplate", "")}},
        {"another namespace", {.body = CRuleService::Envelope("deleteKelvoraTemplate", "", "urn:other")}},
        {"must understand", {.body = wrapped("<e:Header><x e:mustUnderstand='1'/></e:Header>" + response)}},
        {"truncated", {.body = good.substr(0, good.rfind("</"))}},
        {"reset", {.body = good, .breakOff = true}},
        {"reset in gzip", {.body = good, .gzip = true, .breakOff = true}},
        {"garbage", {.body = "\x01\xFF garbage", .raw = true}},
    };
    const int id = 1;
    for (const auto& [name, how] : kCases) {
        m_service.Script(CRuleService::kAny, how);
        const auto failed = RunSoapCmd(SoapCmd::DeleteTemplate, &id);
        EXPECT_FALSE(failed->success) << name;
        EXPECT_TRUE(failed->message.View().starts_with("QVInfoTip::1&&Common?&&ClientMsg&&服务器")) << name;
    }

    m_service.Script(CRuleService::kAny,
                     {.body = wrapped("<e:Header><QVTag id='_2'>t</QVTag><x><y/></x></e:Header>" + response)});
    EXPECT_TRUE(RunSoapCmd(SoapCmd::DeleteTemplate, &id)->success);
}

TEST_F(CommandTest, AFaultGivesTheServicesTextAndNoResult) {
    m_service.Script(CRuleService::kAny, {.faultCode = kErrorNoMatch, .faultText = "没有匹配的模板"});
    GET_TEMP_DETAIL_RES out;
    out.info.name = "kept";
    CString error;
    EXPECT_FALSE(ExecSoapCmd(SoapCmd::GetTemplate, &kFirstTemplate, &out, &error));
    EXPECT_EQ(error, "QVInfoTip::1005&&Common?&&ClientMsg&&没有匹配的模板");
    EXPECT_EQ(out.info.name, "kept");
}

TEST(ServiceTimeTest, ReadsLocalTimesAndLeavesTheValueForOthers) {
    time_t time = 0;
    string2time_t("2014-3-5 8:0:9", &time);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&time));
    EXPECT_STREQ(text, "2014-03-05 08:00:09");
    for (const char* const bad : {"", "%s%n", "2014-4-31", "2014-3-5 25:0:0", "1800-1-1"}) {
        time = 7;
        string2time_t(bad, &time);
        EXPECT_EQ(time, 7) << bad;
    }
}

}  // namespace
