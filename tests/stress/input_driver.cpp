// stress.input: damaged result files, trust lists, sort settings and service replies, one of each kind in turn. None
// may crash or hang, a file that does not load is left as it was, and whatever is saved afterwards loads again.
// A seed's remainder by 4 chooses the kind, in the order of kKinds: `--step 4` keeps to one kind.
//
// The heaps' checking finds what was written out of bounds, not what was read: so each damaged file is also handed to
// the layers that read a file's bytes after loading it, in a buffer that ends where a page that may not be touched
// begins. The readers of the models, the trust list and the sort settings read only the tree that those layers build.

#include <windows.h>

#include <pugixml.hpp>

#include <functional>
#include <random>
#include <set>

#include "check_windows/result/sort_conf.h"
#include "data/sample_data.h"
#include "foundation/xml_encoding.h"
#include "foundation/xml_syntax.h"
#include "models/results/result_model.h"
#include "models/trust/trust_error_set.h"
#include "models/trust/trust_list_model.h"
#include "models/trust/trust_rule_set.h"
#include "rule_service/operations.h"
#include "stress/guarded_bytes.h"
#include "stress/mutations.h"
#include "stress/stress.h"
#include "support/files.h"
#include "support/installation.h"
#include "support/large_result_file.h"
#include "web_client/commands/exec_soap_cmd.h"

namespace {

using Failure = std::optional<std::string>;

constexpr int kSeedErrors = 40;
const std::vector<DllFileInfo> kModules = {{"模块.dll", "0123", "1.2"}};

void ReleaseTrustCaches() {
    ReleaseTrustRuleSets();
    ReleaseTrustErrorSets();
    ReleaseTrustListModels();
}

std::string ToCodePage(const std::string& utf8, UINT codePage) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    std::string bytes(wide.size() * 2, '\0');
    bytes.resize(WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

// One command whose genuine reply is damaged.
struct ReplyCase {
    std::function<std::unique_ptr<ACTION_RESPONSE>()> run;
    std::string reply;
};

// The undamaged inputs, made once by the models and the sample service themselves.
struct Originals {
    Originals() {
        const CString result = folder / "result.xml";
        WriteLargeResultFile(result, kSeedErrors);
        results.push_back(ReadBytes(result));
        std::string gbk = ToCodePage(results.back(), CP_ACP);
        if (const size_t declared = gbk.find("UTF-8"); declared != gbk.npos)
            gbk.replace(declared, 5, "GBK");
        results.push_back(std::move(gbk));
        MakeTrustList(result);
        MakeSortSettings();
        MakeReplies();
        service.SetRecording(false);
    }

    void MakeTrustList(const CString& resultPath) {
        const CString path = folder.Path() + kTrustListFile;
        CCheckResultModel model(resultPath);
        CheckResultItemMap items;
        model.Load();
        model.GetAllErrorItems(items);
        const auto errors = GetTrustErrorSet(path);
        TrustRuleTree rules;
        for (const auto& [guid, item] : items) {
            errors->AddError(item);
            rules["规范"].children[item.ruleKey].children["首层"].children["框架梁"].trusted = true;
        }
        errors->Commit();
        GetTrustRuleSet(path)->SetRules(std::move(rules));
        GetTrustRuleSet(path)->Save();
        ReleaseTrustCaches();
        trustList = ReadBytes(path);
    }

    void MakeSortSettings() {
        const CString path = folder / "sort_conf.xml";
        CSortConf settings(path);
        settings.CreateDefault();
        settings.WriteLevels({kLevelFloor, kLevelBigCategory, kLevelComponent});
        settings.Save();
        sortSettings = ReadBytes(path);
    }

    void MakeReplies() {
        const auto rules = std::make_shared<Get_KelvoraRules_Arg>(
            Get_KelvoraRules_Arg{1, {1, 2, 3}, kModules, 1, 200, kBuiltInTemplate, "TOKEN", "一号楼"});
        const auto detail =
            std::make_shared<GetTemplateInfoParam>(GetTemplateInfoParam{{kBuiltInTemplate, 1}, kModules});
        const auto major = std::make_shared<std::string>("土建");
        const auto list = std::make_shared<TemplFitToParam>(TemplFitToParam{kAnyId, kAnyId, kAnyId, kAnyId, "土建"});
        AddReply([rules] { return RunSoapCmd(SoapCmd::GetCheckRules, rules.get()); });
        AddReply([detail] { return RunSoapCmd(SoapCmd::GetTemplate, detail.get()); });
        AddReply([major] { return RunSoapCmd(SoapCmd::GetTemplateTagInfo, major.get()); });
        AddReply([list] { return RunSoapCmd(SoapCmd::GetTemplateList, list.get()); });
    }

    // The reply that the service would give to the command's request, taken from the service's own operations.
    void AddReply(std::function<std::unique_ptr<ACTION_RESPONSE>()> run) {
        run();
        const ServiceRequest request = service.GetRequests().back();
        rule_service::RuleLibrary library(GetSampleDataFolder(), {});
        rule_service::Context context{library, service.GetBaseAddress(), [](const std::string&) { return "00"; }};
        const rule_service::CSoapCall call(request.body);
        rule_service::Perform(context, request.path, call);
        replies.push_back({std::move(run), call.ReplyEnvelope()});
    }

    const TempFolder folder;
    ConnectedService service;
    std::vector<std::string> results;
    std::string trustList;
    std::string sortSettings;
    std::vector<ReplyCase> replies;
};

Originals& GetOriginals() {
    static Originals originals;
    return originals;
}

// What the XML tree does with a file's bytes, each step reading from a guarded buffer: the encoding is detected on the
// bytes as they are, and the syntax is checked and the text parsed (in place, with its terminator) once decoded.
void ReadGuarded(std::string_view bytes) {
    const GuardedBytes file(bytes);
    const auto encoding = XmlEncoding::OfFile(file.View());
    XmlEncoding::DeclaredBy(file.View());
    const auto utf8 = encoding ? encoding->Decode(std::string(file.View())) : std::nullopt;
    if (!utf8)
        return;
    const GuardedBytes text(*utf8);
    const bool isText = IsXmlText(text.View());
    if (!HasSoundMarkup(text.View()) || !isText)
        return;
    constexpr unsigned kTreeOptions =
        pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration | pugi::parse_fragment;
    const GuardedBytes terminated({utf8->c_str(), utf8->size() + 1});
    pugi::xml_document().load_buffer_inplace(terminated.Data(), terminated.Size(), kTreeOptions, pugi::encoding_utf8);
}

// A damaged copy of one of the files, which has already been through ReadGuarded.
std::string Damage(const std::string& original, std::mt19937& random) {
    std::string bytes = Mutate(original, random);
    ReadGuarded(bytes);
    return bytes;
}

template <class T>
const T& AnyOf(const std::vector<T>& choices, std::mt19937& random) {
    return choices[random() % choices.size()];
}

Failure TryResultFile(std::mt19937& random) {
    const TempFolder folder;
    const CString path = folder / "result.xml";
    const std::string bytes = Damage(AnyOf(GetOriginals().results, random), random);
    WriteBytes(path, bytes);
    bool saved = false;
    {
        CCheckResultModel model(path);
        if (model.Load()) {
            CheckResultItemMap items;
            CheckResultOverview overview;
            CheckingParamInfo parameters;
            std::set<CString> some;
            model.GetAllErrorItems(items);
            for (auto item = items.begin(); item != items.end() && some.size() < 2; ++item)
                some.insert(item->first);
            model.GetOverview(overview);
            model.GetCheckingParam(parameters);
            saved |= model.SetItemsIgnored(some, TRUE) != FALSE;
            saved |= model.SetItemsFixed(some, TRUE) != FALSE;
            saved |= model.SetOverview(overview) != FALSE;
            saved |= model.SetCheckingParam(parameters) != FALSE;
        }
    }
    if (!saved)
        return ReadBytes(path) == bytes ? Failure() : "a result file that was not saved has changed";
    CCheckResultModel again(path);
    CheckResultItemMap items;
    return again.Load() && again.GetAllErrorItems(items) ? Failure() : "a saved result file does not load";
}

Failure TryTrustList(std::mt19937& random) {
    const TempFolder folder;
    const CString path = folder.Path() + kTrustListFile;
    WriteBytes(path, Damage(GetOriginals().trustList, random));
    ReleaseTrustCaches();
    const auto errors = GetTrustErrorSet(path);
    const auto rules = GetTrustRuleSet(path);
    errors->IsTrusted("G1");
    errors->GetErrorsOfRule("rule1");
    rules->QueryRule("规范", "rule1");
    rules->GetTrustedItems("规范", "rule1");

    CheckResultItem entry;
    entry.guid = "G新";
    entry.ruleKey = "rule1";
    errors->AddError(entry);
    const bool committed = errors->Commit();
    rules->SetRules(rules->GetRules());
    rules->Save();
    ReleaseTrustCaches();
    DeleteFileA(path + ".bad");
    if (!committed)
        return std::nullopt;
    const bool kept = GetTrustErrorSet(path)->IsTrusted(entry.guid);
    ReleaseTrustCaches();
    if (!ReadBytes(path + ".bad").empty())
        return "a saved trust list does not load";
    return kept ? Failure() : "a saved trust list lost its new error";
}

Failure TrySortSettings(std::mt19937& random) {
    const TempFolder folder;
    const CString path = folder / "sort_conf.xml";
    WriteBytes(path, Damage(GetOriginals().sortSettings, random));
    GroupingLevels levels;
    CSortConf settings(path);
    if (settings.Load() && settings.ReadLevels(levels)) {
        if (!settings.WriteLevels(levels) || !settings.Save())
            return std::nullopt;
    } else if (!CSortConf(path).CreateDefault()) {
        return "the default sort settings cannot be written";
    }
    CSortConf again(path);
    return again.Load() && again.ReadLevels(levels) ? Failure() : "saved sort settings do not load";
}

Failure TryReply(std::mt19937& random) {
    Originals& originals = GetOriginals();
    const ReplyCase& reply = AnyOf(originals.replies, random);
    originals.service.Script(CRuleService::kAny, {.body = Mutate(reply.reply, random), .gzip = random() % 4 == 0});
    const bool answered = reply.run() != nullptr;
    originals.service.Resume();
    // The heaps are checked after the run, and Wine's check reports a block that another thread frees meanwhile as
    // overwritten: the service's threads free their copies of the reply first.
    originals.service.WaitUntilIdle();
    return answered ? Failure() : "a command gave no answer";
}

constexpr Failure (*kKinds[])(std::mt19937&) = {TryResultFile, TryTrustList, TrySortSettings, TryReply};

const StressDriver input("stress.input", 20'000, [](unsigned seed) {
    std::mt19937 random(seed);
    return kKinds[seed % std::size(kKinds)](random);
});

}  // namespace
