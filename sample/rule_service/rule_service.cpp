#include "rule_service/rule_service.h"

#include <algorithm>

#include "afx/cstring.h"
#include "data/sample_data.h"
#include "rule_service/operations.h"

using namespace rule_service;

namespace {

constexpr unsigned kHttpNotFound = 404;
constexpr unsigned kHttpServerError = 500;

std::filesystem::path StateFile(const std::filesystem::path& folder, const char* name) {
    if (folder.empty())
        return {};
    std::filesystem::create_directories(folder);
    return folder / name;
}

HttpReply Refuse(const ServiceFault& fault) {
    return {.status = kHttpServerError, .body = FaultEnvelope(fault)};
}

HttpReply Answer(Context context, const std::string& path, const CSoapCall& call) {
    try {
        Perform(context, path, call);
        return {.body = call.ReplyEnvelope()};
    } catch (const ServiceFault& fault) {
        return Refuse(fault);
    } catch (const std::exception& error) {
        return Refuse({kFaultBadRequest, error.what()});
    }
}

}  // namespace

std::vector<std::string> ServiceRequest::Values(const char* element) const {
    pugi::xml_document document;
    document.load_buffer(body.data(), body.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    std::vector<std::string> values;
    for (const auto& found : document.select_nodes(CString::Formatted("//*[local-name()='%s']", element)))
        values.push_back(CString(pugi::as_wide(TextOf(found.node()))).ToStd());
    return values;
}

std::string ServiceRequest::Value(const char* element) const {
    const std::vector<std::string> values = Values(element);
    return values.empty() ? std::string() : values.front();
}

CRuleService::CRuleService(const std::filesystem::path& stateFolder, unsigned short port)
    : m_signer(StateFile(stateFolder, "service.key")),
      m_library(GetSampleDataFolder(), StateFile(stateFolder, "templates.xml")),
      m_server(port, [this](const HttpRequest& request) { return Handle(request); }) {}

CRuleService::~CRuleService() {
    Resume();
}

std::string CRuleService::GetBaseAddress() const {
    return "http://127.0.0.1:" + std::to_string(m_server.GetPort()) + "/";
}

void CRuleService::Script(std::string operation, Misbehaviour how, int times, int skip) {
    const std::lock_guard lock(m_lock);
    m_scripts.push_back({std::move(operation), std::move(how), times, skip});
}

void CRuleService::Resume() {
    const std::lock_guard lock(m_lock);
    m_scripts.clear();
    ++m_resumeCount;
    m_resumed.notify_all();
}

void CRuleService::SetRuleCount(int count) {
    constexpr int kIdsPerRound = 1000;
    const std::vector<Category> samples = RuleLibrary(GetSampleDataFolder(), {}).categories;
    std::vector<Category> categories;
    for (const Category& sample : samples)
        categories.emplace_back(sample.id, sample.name, sample.description);
    for (int round = 0; count > 0; ++round) {
        for (size_t i = 0; i < samples.size(); ++i) {
            for (Rule rule : samples[i].rules) {
                rule.id += round * kIdsPerRound;
                if (round > 0)
                    rule.name += "-" + std::to_string(round);
                if (count-- > 0)
                    categories[i].rules.push_back(std::move(rule));
            }
        }
    }
    const std::lock_guard lock(m_lock);
    m_library.categories = std::move(categories);
}

std::vector<ServiceRequest> CRuleService::GetRequests(const std::string& operation) const {
    const std::lock_guard lock(m_lock);
    std::vector<ServiceRequest> requests;
    for (const ServiceRequest& request : m_requests) {
        if (operation == kAny || request.operation == operation)
            requests.push_back(request);
    }
    return requests;
}

void CRuleService::SetRecording(bool on) {
    const std::lock_guard lock(m_lock);
    m_recording = on;
}

std::string CRuleService::Envelope(const std::string& operation, const std::string& content, const std::string& xmlns) {
    return CString::Formatted(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" )"
                              R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:ns1="%s">)"
                              "<s:Body><ns1:%sResponse>%s</ns1:%sResponse></s:Body></s:Envelope>",
                              xmlns, operation, content, operation)
        .ToStd();
}

HttpReply CRuleService::Handle(const HttpRequest& request) {
    const CSoapCall call(request.body);
    const std::string operation = request.isPost ? call.GetOperation() : kPicture;

    std::unique_lock lock(m_lock);
    if (m_recording)
        m_requests.push_back({operation, request.target, request.body});
    const Misbehaviour how = TakeScript(operation);
    if (how.stall)
        m_resumed.wait(lock, [this, before = m_resumeCount] { return m_resumeCount != before; });

    HttpReply reply;
    if (how.body) {
        reply.body = *how.body;
    } else if (how.faultCode != 0) {
        reply = Refuse({how.faultCode, pugi::as_utf8(CString(how.faultText).ToWide())});
    } else if (request.isPost) {
        const auto sign = [&](const std::string& token) {
            return m_signer.Sign(how.misSign ? "another token" : token);
        };
        reply = Answer({m_library, GetBaseAddress(), sign}, request.target, call);
    } else {
        reply = ServePicture(request.target);
    }
    reply.status = how.status.value_or(reply.status);
    reply.gzip = how.gzip;
    reply.breakOff = how.breakOff;
    reply.raw = how.raw;
    return reply;
}

Misbehaviour CRuleService::TakeScript(const std::string& operation) {
    const auto entry = std::ranges::find_if(m_scripts, [&](const ScriptEntry& script) {
        return script.operation == kAny || script.operation == operation;
    });
    if (entry == m_scripts.end() || entry->skip-- > 0)
        return {};
    const Misbehaviour how = entry->how;
    if (entry->times != kAlways && --entry->times == 0)
        m_scripts.erase(entry);
    return how;
}

HttpReply CRuleService::ServePicture(const std::string& path) const {
    for (const auto& [name, picture] : m_library.pictures) {
        if (path == std::string("/") + kPicturePath + name)
            return {.contentType = "image/png", .body = picture.bytes};
    }
    return {.status = kHttpNotFound, .contentType = "text/plain", .body = "not found"};
}
