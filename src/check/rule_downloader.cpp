#include "check/rule_downloader.h"

#include <optional>
#include <set>

#include "afx/app.h"
#include "check/check_state.h"
#include "check/downloaded_rules.h"
#include "foundation/log.h"
#include "foundation/rule_pic_manager.h"
#include "foundation/thread.h"
#include "net/varek_exception.h"
#include "web_client/commands/exec_soap_cmd.h"

// One generation's download, on its thread.
class RuleDownloader::Download {
public:
    Download(RuleDownloader& owner, int generation, RuleRequest request)
        : m_owner(owner), m_generation(generation), m_request(std::move(request)) {}

    void GetRuleFormServerThread() {
        CLog4C::LogDebug("[Info]: GetRuleFormServer started");
        // The host would poll for ever if the download just ended.
        if (!AfxCallGuarded([this] { GetRuleFormServer(); }))
            SetState(kDownloadFailed);
        CLog4C::LogDebug("[Info]: GetRuleFormServer finished");
    }

private:
    static constexpr int kMaxSignMismatches = 3;  // over the whole download

    void GetRuleFormServer() {
        for (int pageNumber = 1;; ++pageNumber) {
            std::optional<Get_KelvoraRules_ResV2> page = FetchPage(pageNumber);
            if (!page)
                return;
            const int count = static_cast<int>(page->rules.size());
            const std::vector<RuleRecord> pictures = NewPictures(page->rules);
            if (!m_owner.StoreRules(m_generation, ConvertRules(std::move(page->rules), m_request.scopeComponents)))
                return;
            for (const RuleRecord& rule : pictures)
                CRulePicManager::GetInstance()->GetRulePic(rule);

            const long long got = 1LL * kRulesPerPage * (pageNumber - 1) + count;
            if (got == page->totalCount) {
                SetState(kDownloadFinished);
                return CLog4C::LogDebug("[Info]: GetRuleFormServer Success!Totally got %d rules.", page->totalCount);
            }
            if (got > page->totalCount || count < kRulesPerPage) {
                SetState(kDownloadFailed);
                return CLog4C::LogInfo("[Error]: GetRuleFormServer Size Unmatch!");
            }
        }
    }

    // Nothing when the download is over.
    std::optional<Get_KelvoraRules_ResV2> FetchPage(int pageNumber) {
        while (m_owner.IsCurrent(m_generation)) {
            const Get_KelvoraRules_Arg request{m_request.templateKey.templateId,
                                               m_request.categoryIds,
                                               m_request.dllInfos,
                                               pageNumber,
                                               kRulesPerPage,
                                               m_request.templateKey.templateCategory,
                                               NewSignToken(),
                                               m_request.projectName};
            const std::unique_ptr<ACTION_RESPONSE> response = RunSoapCmd(SoapCmd::GetCheckRules, &request);
            if (!response) {
                SetState(kDownloadFailed);
                CLog4C::LogException("[Exp]: GetRuleFormServer Response Null");
                break;
            }
            auto* const page = response->success ? response->ResultAs<Get_KelvoraRules_ResV2>() : nullptr;
            if (!page) {
                if (!MayRepeatAfter(CVarekException(response->message)))
                    break;
            } else if (IsSignedFor(*page, request.signStr)) {
                return std::move(*page);
            } else if (++m_mismatches == kMaxSignMismatches) {
                Fail(CVarekException("QVInfoTip::1&&Common?&&ClientMsg&&无效的服务器签名！"));
                break;
            }
        }
        return std::nullopt;
    }

    bool MayRepeatAfter(const CVarekException& error) {
        // Nobody is waiting for these rules any more, and the user must not be asked about them.
        if (!IsCheckWindowOpen() || !m_owner.IsCurrent(m_generation))
            return false;
        if (error.HandleConcurrencyException(TRUE))
            return true;
        if (error.GetErrorCode() == kErrorNoMatch) {
            SetState(kDownloadFinished);
            CLog4C::LogDebug("[Info]: GetRuleFormServer No match Rules!");
        } else {
            Fail(error);
        }
        return false;
    }

    void Fail(const CVarekException& error) {
        CLog4C::LogException("[Exp]: GetRuleFormServer :%s !", error.GetErrorMsg());
        SetState(kDownloadFailed);
    }

    // Many rules share a picture; each is asked for once.
    std::vector<RuleRecord> NewPictures(const std::vector<KelvoraRuleInfo>& rules) {
        std::vector<RuleRecord> pictures;
        for (const KelvoraRuleInfo& info : rules) {
            if (info.rule.urlType == kUrlTypePicture && m_pictures.insert(info.rule.picMD5 + info.rule.picType).second)
                pictures.push_back(info.rule);
        }
        return pictures;
    }

    void SetState(RuleDownloadState state) { m_owner.SetState(m_generation, state); }

    RuleDownloader& m_owner;
    const int m_generation;
    const RuleRequest m_request;
    int m_mismatches = 0;
    std::set<std::string> m_pictures;
};

RuleDownloader* RuleDownloader::GetInstance() {
    static RuleDownloader instance;
    return &instance;
}

void RuleDownloader::SetFailedNotify(HWND window, UINT message) {
    const CSAutoLock lock(&m_lock);
    m_notifyWnd = window;
    m_failedMsg = message;
}

void RuleDownloader::Start(RuleRequest request) {
    const CSAutoLock lock(&m_lock);
    const auto download = std::make_shared<Download>(*this, BeginGeneration(kDownloadRunning), std::move(request));
    if (!StartThread([download] { download->GetRuleFormServerThread(); })) {
        CLog4C::LogInfo("[ERROR]: Create GetRuleFormServer Thread failed!Error code:%d.", GetLastError());
        m_state = kDownloadFailed;
    }
}

void RuleDownloader::Cancel() {
    const CSAutoLock lock(&m_lock);
    BeginGeneration(kDownloadFinished);
}

RuleDownloadState RuleDownloader::TakeRules(std::vector<KelvoraRuleData>& out) {
    out.clear();
    if (m_paused)
        return kDownloadRunning;
    const CSAutoLock lock(&m_lock);
    out.swap(m_rules);
    return m_state;
}

int RuleDownloader::BeginGeneration(RuleDownloadState state) {
    m_paused = false;
    m_rules.clear();
    m_state = state;
    return ++m_generation;
}

bool RuleDownloader::IsCurrent(int generation) {
    const CSAutoLock lock(&m_lock);
    return generation == m_generation;
}

void RuleDownloader::SetState(int generation, RuleDownloadState state) {
    HWND window;
    UINT message;
    {
        const CSAutoLock lock(&m_lock);
        if (generation != m_generation)
            return;
        m_state = state;
        window = m_notifyWnd;
        message = m_failedMsg;
    }
    if (state == kDownloadFailed && IsWindow(window))
        SendMessageA(window, message, 0, 0);
}

bool RuleDownloader::StoreRules(int generation, std::vector<KelvoraRuleData> rules) {
    const CSAutoLock lock(&m_lock);
    if (generation != m_generation)
        return false;
    m_rules.insert(m_rules.end(), std::move_iterator(rules.begin()), std::move_iterator(rules.end()));
    return true;
}
