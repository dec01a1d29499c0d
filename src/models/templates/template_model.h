#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "foundation/singleton.h"
#include "kelvora/host.h"
#include "models/templates/template_cache.h"
#include "models/templates/template_tag.h"
#include "net/net_base.h"
#include "records/template_requests.h"

// The check templates on the web service, for one check window.
//
// An operation answers from the cache where it can. Otherwise it asks the service behind a wait that the user can
// cancel, serving the thread's messages; a failure has then been shown already. A failed or cancelled operation leaves
// its out-parameters alone and caches nothing. One thread at a time uses the model; its workers never touch it.
class CZQTTemplModel : public IUserAndPwdChangeNotify, public SingletonTemplate<CZQTTemplModel> {
public:
    // Comes first: fetches the template recommended for the project and makes it the current one. The other operations
    // work for this host, major and list of modules.
    BOOL GetTemplateAndCategoryInfo(IKelvoraHost& host, const Get_TemplateAndBigCategory_Arg& project,
                                    Get_TemplateAndBigCategory_Res& out);
    TemplKey GetCurrentTemplate() const { return m_currentTemplate; }
    // Makes the template the current one, tells the host, and gives its check categories.
    BOOL ApplyTemplate(const TemplKey& key, std::vector<KelvoraBigCategoryInfo>& out);

    // The unfiltered choice lists, all templates and the current one's detail.
    BOOL GetMainFrmInitData(ZQTTemplUIInitData& out);
    // The filter's major is filled in here. When nothing matches, `firstDetail` is left alone.
    BOOL SearchTemplate(TemplFitToParam filter, std::vector<TemplOverviewItem>& out, TemplDetail* firstDetail);
    BOOL GetTemplateDetail(const TemplKey& key, TemplDetail& out);

    // These concern personal templates.
    OperateZQTTemplStatus CreateTemplate(CreateTemplParam request, TemplDetail& out);
    OperateZQTTemplStatus UpdateTemplateRules(const UpdateTemplParam& request);
    OperateZQTTemplStatus RenameTemplate(const RenameTemplParam& request);
    OperateZQTTemplStatus DeleteTemplate(int templateId);

    // These answer from what GetMainFrmInitData has fetched.
    int GetTemplateCount(int category) const { return m_cache.GetTemplateCount(category); }
    TemplTagList GetCategoryTags() const { return m_tagTable.GetCategoryTags(); }
    TemplTagList GetProvinceTags(int category) const { return m_tagTable.GetProvinceTags(category); }
    TemplTagList GetCityTags(int category, int province) const { return m_tagTable.GetCityTags(category, province); }
    TemplTagList GetStructTypeTags(int category, int province, int city) const {
        return m_tagTable.GetStructTypeTags(category, province, city);
    }

private:
    friend class SingletonTemplate<CZQTTemplModel>;

    CZQTTemplModel();
    ~CZQTTemplModel() override;

    bool OnLogonChanged() override;
    TemplDetail ConvertDetail(const GET_TEMP_DETAIL_RES& received) const;

    const std::shared_ptr<const void> m_lifetime = std::make_shared<char>();
    IKelvoraHost* m_host = nullptr;
    std::string m_major;
    std::vector<DllFileInfo> m_dllInfos;
    TemplKey m_currentTemplate{kBuiltInTemplate, 0};
    CZQTTemplateTag m_tagTable;
    CZQTTemplCache m_cache{m_tagTable};
    // What is cached is another user's or major's, or nothing yet. Set from any thread, and acted on when the template
    // manager next opens.
    std::atomic<bool> m_stale = true;
};
