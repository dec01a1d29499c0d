#pragma once

#include <condition_variable>
#include <filesystem>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "rule_service/http_server.h"
#include "rule_service/rule_library.h"
#include "rule_service/signer.h"

// A request as it arrived.
struct ServiceRequest {
    std::string operation;  // CRuleService::kPicture for a picture
    std::string path;
    std::string body;

    // The texts of all elements of that local name, header included, decoded into the system's code page.
    std::vector<std::string> Values(const char* element) const;
    // The first of them, or an empty text.
    std::string Value(const char* element) const;
};

// How the service departs from its normal answer. The members combine.
struct Misbehaviour {
    // Holds the request until CRuleService::Resume.
    bool stall = false;
    // When not 0, the operation is refused with this service error code and text (in the system's code page).
    int faultCode = 0;
    std::string faultText = "服务暂时不可用。";
    // Signs another token than the request's.
    bool misSign = false;
    // Replaces the answer; the operation is not performed.
    std::optional<std::string> body = std::nullopt;
    std::optional<unsigned> status = std::nullopt;
    // As in HttpReply.
    bool gzip = false;
    bool breakOff = false;
    bool raw = false;
};

// The sample web service on 127.0.0.1, running from construction to destruction. Any thread may call it.
class CRuleService {
public:
    // In place of an operation's name.
    static constexpr char kAny[] = "";
    static constexpr char kPicture[] = "picture";
    static constexpr int kAlways = -1;

    // Keeps its key and the personal templates in `stateFolder`; without one, only in memory. Port 0 takes a free one.
    explicit CRuleService(const std::filesystem::path& stateFolder = {}, unsigned short port = 0);
    ~CRuleService();

    // With a slash at its end.
    std::string GetBaseAddress() const;
    std::string GetPublicKey() const { return m_signer.GetPublicKey(); }

    // Lets `skip` requests of the operation pass and misbehaves on the next `times`. Scripts take effect in the order
    // in which they were given.
    void Script(std::string operation, Misbehaviour how, int times = 1, int skip = 0);
    // Lets the stalled requests go on, and forgets all scripts.
    void Resume();
    // Until every request that has come in is answered and its thread has ended.
    void WaitUntilIdle() { m_server.WaitUntilIdle(); }
    // Repeats the sample rules under new ids and names, or drops some, until there are that many.
    void SetRuleCount(int count);

    std::vector<ServiceRequest> GetRequests(const std::string& operation = kAny) const;
    // Requests are remembered only while this is on; at first it is.
    void SetRecording(bool on);

    // An envelope whose body holds the operation's response element with that content.
    static std::string Envelope(const std::string& operation, const std::string& content, const std::string& xmlns);

private:
    struct ScriptEntry {
        std::string operation;
        Misbehaviour how;
        int times;
        int skip;
    };

    rule_service::HttpReply Handle(const rule_service::HttpRequest& request);
    Misbehaviour TakeScript(const std::string& operation);
    rule_service::HttpReply ServePicture(const std::string& path) const;

    const rule_service::CSigner m_signer;
    mutable std::mutex m_lock;  // over the members from here to the server
    std::condition_variable m_resumed;
    rule_service::RuleLibrary m_library;
    std::list<ScriptEntry> m_scripts;
    std::vector<ServiceRequest> m_requests;
    bool m_recording = true;
    int m_resumeCount = 0;
    rule_service::CHttpServer m_server;  // last: its threads use all the others
};
