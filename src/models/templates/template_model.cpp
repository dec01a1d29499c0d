/*
 * Serves the check templates to one check window, from memory where it can and otherwise from the
 * web service. GetTemplateAndCategoryInfo sets the host, major and module list with which later
 * requests are made, so it has to succeed first. A request goes through RunCommand for a single
 * command or through RunFunction for a worker, and a reply with a template's detail passes through
 * ConvertDetail before it is cached or handed out. A change of account or major only raises a
 * flag; GetMainFrmInitData empties the cache when it next runs.
 */
#include "models/templates/template_model.h"

#include <algorithm>

#include "foundation/host_calls.h"
#include "models/templates/component_groups.h"
#include "models/templates/template_categories.h"
#include "web_client/commands/progress_deamon_ex.h"

namespace {

constexpr char kInitialisingText[] = "正在初始化，请稍候...";

using Templates = std::vector<TemplOverviewItem>;
using NoResult = int;

// A message served during a wait may tear the check down, and the model with it. The run then counts as failed, so that
// the operation returns without touching the model.
using Lifetime = std::weak_ptr<const void>;

// The weak pointer comes by value, so it stays on this stack frame when the model is destroyed
// during the wait; a reference to the model's member would dangle. It is tested after the run,
// since the wait is when the model can go.
template <class Arg, class Res>
bool RunCommand(Lifetime model, const char* waitText, SoapCmd id, const Arg& arg, Res* out,
                ErrorMode mode = ErrorMode::Warning) {
    CProgressDeamonEx<Arg, Res> deamon;
    deamon.SetErrorMode(mode);
    return deamon.ExecSoapAsDeamon(waitText, id, &arg, out) && !model.expired();
}

template <class Arg, class Res>
bool RunFunction(Lifetime model, const char* waitText, BOOL (*function)(Arg*, Res*, CString*), const char* name,
                 const Arg& arg, Res* out, ErrorMode mode = ErrorMode::Warning) {
    CProgressDeamonEx<Arg, Res> deamon;
    deamon.SetErrorMode(mode);
    return deamon.ExecFuncAsDeamon(function, &arg, out, name, waitText) && !model.expired();
}

// The workers. They may run on after a cancel, so they get copies and fill only their own result.

BOOL GetTemplateAndCategoryInfoFunc(Get_TemplateAndBigCategory_Arg* arg, Get_TemplateAndBigCategory_Res* result,
                                    CString* errorText) {
    return ExecSoapCmd(SoapCmd::GetTemplateAndBigCategory, arg, result, errorText);
}

// What the cache lacks for opening the template manager.
struct InitDataArg {
    TemplFitToParam filter;
    bool fetchConditions;
    bool fetchTemplates;
    std::optional<GetTemplateInfoParam> detail;
};

struct InitDataRes {
    std::vector<TemplFilterCondition> conditions;
    Templates templates;
    GET_TEMP_DETAIL_RES detail;
};

// A part whose flag or option is unset is skipped, and the first command that fails ends the
// chain, so no later one is sent. With only fetchTemplates set, for example, one command goes out.
BOOL GetMainFrmInitDataFunc(InitDataArg* arg, InitDataRes* result, CString* errorText) {
    return (!arg->fetchConditions ||
            ExecSoapCmd(SoapCmd::GetTemplateTagInfo, &arg->filter.major, &result->conditions, errorText)) &&
           (!arg->fetchTemplates ||
            ExecSoapCmd(SoapCmd::GetTemplateList, &arg->filter, &result->templates, errorText)) &&
           (!arg->detail || ExecSoapCmd(SoapCmd::GetTemplate, &*arg->detail, &result->detail, errorText));
}

struct SearchTemplateDeamonArg {
    TemplFitToParam filter;
    bool fetchFirstDetail;
    std::vector<DllFileInfo> dllInfos;
};

struct SearchTemplateDeamonRes {
    Templates templates;
    std::optional<GET_TEMP_DETAIL_RES> firstDetail;
};

BOOL SearchTemplateFunc(SearchTemplateDeamonArg* arg, SearchTemplateDeamonRes* result, CString* errorText) {
    // The service reports a search without matches as an error. That one code becomes success with
    // an empty list; any other error stays a failure.
    if (!ExecSoapCmd(SoapCmd::GetTemplateList, &arg->filter, &result->templates, errorText))
        return CVarekException(*errorText).GetErrorCode() == kErrorNoMatch;
    if (result->templates.empty() || !arg->fetchFirstDetail)
        return TRUE;
    const GetTemplateInfoParam first{result->templates.front().key, arg->dllInfos};
    // emplace puts an empty detail in place for the command to fill. Should the command fail, the
    // whole worker fails and SearchTemplate does not look at it.
    return ExecSoapCmd(SoapCmd::GetTemplate, &first, &result->firstDetail.emplace(), errorText);
}

// Enters every subclass as checked, then clears those that the rule names as unchecked. If the
// components expand to A with x and y, and the unchecked pairs are (A, y) and (B, z), the result
// is A with x TRUE and y FALSE; the pair for B is passed over, as no such group came out of the
// expansion.
TemplRuleItem ConvertRule(const TemplRuleInfo& rule, const std::vector<NamedStringList>& projectClasses) {
    TemplRuleItem item{rule, {}};
    for (const ComponentGroup& group : ExpandComponents(rule.components, projectClasses)) {
        TemplComponentState& state = item.components.emplace_back(group.name);
        for (const std::string& subclass : group.subclasses)
            state.subclasses.push_back({subclass, TRUE});
    }
    for (const auto& [bigClass, subclass] : rule.uncheckedComponents) {
        const auto group = std::ranges::find(item.components, bigClass, &TemplComponentState::name);
        if (group == item.components.end())
            continue;
        const auto found = std::ranges::find(group->subclasses, subclass, &TemplSubclassState::name);
        if (found != group->subclasses.end())
            found->checked = FALSE;
    }
    return item;
}

OperateZQTTemplStatus StatusOfConflict(int category) {
    using enum OperateZQTTemplStatus;
    return category == kBuiltInTemplate ? NameUsedByBuiltIn : category == kUserTemplate ? NameUsed : Failed;
}

}  // namespace

CZQTTemplModel::CZQTTemplModel() {
    CNetBase::AddAccountChangeObserver(this);
}

CZQTTemplModel::~CZQTTemplModel() {
    CNetBase::DelAccountChangeObserver(this);
}

// May run while another thread uses the cache, so it touches nothing but the atomic flag.
bool CZQTTemplModel::OnLogonChanged() {
    m_stale = true;
    return true;
}

// The model's fields change only after the request has succeeded, so a failure leaves the earlier
// host, major and current template in force. The host is kept as a bare pointer and has to outlive
// the model's use of it.
BOOL CZQTTemplModel::GetTemplateAndCategoryInfo(IKelvoraHost& host, const Get_TemplateAndBigCategory_Arg& project,
                                                Get_TemplateAndBigCategory_Res& out) {
    if (!RunFunction(m_lifetime, kInitialisingText, GetTemplateAndCategoryInfoFunc, "GetTemplateAndCategoryInfoFunc",
                     project, &out, ErrorMode::Severe)) {
        return FALSE;
    }
    if (project.major != m_major)
        m_stale = true;
    m_host = &host;
    m_major = project.major;
    m_dllInfos = project.dllInfos;
    m_currentTemplate = {out.templateCategory, out.templateId};
    g_TemplateCategories.Replace(out.bigCategories);
    return TRUE;
}

BOOL CZQTTemplModel::ApplyTemplate(const TemplKey& key, std::vector<KelvoraBigCategoryInfo>& out) {
    const GetTemplateInfoParam request{key, m_dllInfos};
    if (!RunCommand(m_lifetime, "正在应用模板，请稍候...", SoapCmd::GetTemplateBigCategory, request, &out,
                    ErrorMode::Severe)) {
        return FALSE;
    }
    m_currentTemplate = request.key;
    g_TemplateCategories.Replace(out);
    if (m_host)
        m_host->SetCurrentTemplate(&m_currentTemplate.templateCategory, &m_currentTemplate.templateId);
    return TRUE;
}

// Asks only for what is missing, in one wait. The first opening fetches conditions, templates and
// the current template's detail. Once these are cached, an opening with nothing changed starts no
// worker, and one after ApplyTemplate chose a template whose detail is not cached fetches that
// detail alone.
BOOL CZQTTemplModel::GetMainFrmInitData(ZQTTemplUIInitData& out) {
    // Reading and clearing the flag is one atomic step, so a logon change during the fetch raises
    // it again for the next opening. If the fetch fails, the emptied cache by itself causes
    // everything to be asked for again.
    if (m_stale.exchange(false)) {
        m_tagTable.Clear();
        m_cache.Clear();
    }
    const TemplFitToParam everything{.major = m_major};
    InitDataArg lacking{everything, m_tagTable.IsEmpty(), m_cache.GetTemplateCount(kAnyId) == 0, std::nullopt};
    if (!m_cache.GetDetail(m_currentTemplate))
        lacking.detail = {m_currentTemplate, m_dllInfos};

    InitDataRes fetched;
    if ((lacking.fetchConditions || lacking.fetchTemplates || lacking.detail) &&
        !RunFunction(m_lifetime, kInitialisingText, GetMainFrmInitDataFunc, "GetMainFrmInitDataFunc", lacking,
                     &fetched)) {
        return FALSE;
    }
    if (lacking.fetchConditions)
        m_tagTable.SetConditions(std::move(fetched.conditions));
    if (lacking.fetchTemplates)
        m_cache.SetTemplates(std::move(fetched.templates));
    // Converted here and not in the worker, since ConvertDetail reads the model and asks the host.
    const TemplDetail detail = lacking.detail ? ConvertDetail(fetched.detail) : *m_cache.GetDetail(m_currentTemplate);
    m_cache.SetDetail(detail);

    out = {GetCategoryTags(),           GetProvinceTags(kAnyId),
           GetCityTags(kAnyId, kAnyId), GetStructTypeTags(kAnyId, kAnyId, kAnyId),
           m_cache.Search(everything),  detail};
    return TRUE;
}

// An empty result from the cache does not settle the search, so the service is asked then; the
// list it returns is handed out without being cached.
BOOL CZQTTemplModel::SearchTemplate(TemplFitToParam filter, Templates& out, TemplDetail* firstDetail) {
    filter.major = m_major;
    if (Templates cached = m_cache.Search(filter); !cached.empty()) {
        if (firstDetail && !GetTemplateDetail(cached.front().key, *firstDetail))
            return FALSE;
        out = std::move(cached);
        return TRUE;
    }

    SearchTemplateDeamonRes found;
    if (!RunFunction(m_lifetime, "正在获取检查模板，请稍候...", SearchTemplateFunc, "SearchTemplateFunc",
                     SearchTemplateDeamonArg{filter, firstDetail != nullptr, m_dllInfos}, &found)) {
        return FALSE;
    }
    out = std::move(found.templates);
    // The worker fills this only if `firstDetail` was not null at the start, so the dereference
    // needs no test of its own.
    if (found.firstDetail)
        *firstDetail = ConvertDetail(*found.firstDetail);
    return TRUE;
}

BOOL CZQTTemplModel::GetTemplateDetail(const TemplKey& key, TemplDetail& out) {
    if (const TemplDetail* const cached = m_cache.GetDetail(key)) {
        out = *cached;
        return TRUE;
    }
    GET_TEMP_DETAIL_RES received;
    if (!RunCommand(m_lifetime, "正在获取模板详情，请稍候...", SoapCmd::GetTemplate,
                    GetTemplateInfoParam{key, m_dllInfos}, &received)) {
        return FALSE;
    }
    out = ConvertDetail(received);
    m_cache.SetDetail(out);
    return TRUE;
}

OperateZQTTemplStatus CZQTTemplModel::CreateTemplate(CreateTemplParam request, TemplDetail& out) {
    request.dllInfos = m_dllInfos;
    CREATE_TEMP_RES result;
    if (!RunCommand(m_lifetime, "正在创建模板，请稍候...", SoapCmd::CreateTemplate, request, &result))
        return OperateZQTTemplStatus::Failed;
    if (!result.isSuccess)
        return StatusOfConflict(result.conflictTemplCategoryId);
    if (!result.createdTemplate)
        return OperateZQTTemplStatus::Failed;
    out = ConvertDetail(*result.createdTemplate);
    m_cache.AddTemplate(out);
    m_tagTable.AddTemplate(out.info);
    return OperateZQTTemplStatus::Done;
}

OperateZQTTemplStatus CZQTTemplModel::UpdateTemplateRules(const UpdateTemplParam& request) {
    // Dropped first: after a cancel or a broken reply, the service may have taken the changes all the same.
    m_cache.RemoveDetail(request.templateId);
    // Both types are spelled out because nullptr gives the compiler nothing from which to deduce
    // Res.
    return RunCommand<UpdateTemplParam, NoResult>(m_lifetime, "正在更新模板规则，请稍候...", SoapCmd::UpdateTemplate,
                                                  request, nullptr)
               ? OperateZQTTemplStatus::Done
               : OperateZQTTemplStatus::Failed;
}

OperateZQTTemplStatus CZQTTemplModel::RenameTemplate(const RenameTemplParam& request) {
    // Two things can fail: the run, and the renaming itself, which the service reports in
    // `status`. The cache takes the new name only on Done, so a refused name does not show up in
    // it.
    OperateZQTTemplStatus status = OperateZQTTemplStatus::Failed;
    if (!RunCommand(m_lifetime, "正在更新模板名称，请稍候...", SoapCmd::RenameTemplate, request, &status))
        return OperateZQTTemplStatus::Failed;
    if (status == OperateZQTTemplStatus::Done)
        m_cache.RenameTemplate(request);
    return status;
}

OperateZQTTemplStatus CZQTTemplModel::DeleteTemplate(int templateId) {
    if (!RunCommand<int, NoResult>(m_lifetime, "正在删除模板，请稍候...", SoapCmd::DeleteTemplate, templateId, nullptr))
        return OperateZQTTemplStatus::Failed;
    m_cache.RemoveTemplate(templateId);
    return OperateZQTTemplStatus::Done;
}

// The host is asked once for the project's component classes, and the answer serves all the rules.
// Before a host is known, the rules are expanded with an empty list of classes.
TemplDetail CZQTTemplModel::ConvertDetail(const GET_TEMP_DETAIL_RES& received) const {
    const std::vector<NamedStringList> projectClasses =
        m_host ? AskCheckScope(*m_host, m_major).components : std::vector<NamedStringList>();
    TemplDetail detail{received.info, {}};
    for (const TemplBigCategoryInfo& category : received.bigCategories) {
        TemplBigCategoryItem& item = detail.bigCategories.emplace_back(category.name);
        for (const TemplRuleInfo& rule : category.rules)
            item.rules.push_back(ConvertRule(rule, projectClasses));
    }
    return detail;
}
