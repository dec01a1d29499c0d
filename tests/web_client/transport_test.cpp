#include <winsock2.h>

#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <future>

#include "foundation/log.h"
#include "foundation/text_util.h"
#include "net/net_base.h"
#include "support/installation.h"
#include "support/wait.h"
#include "web_client/commands/exec_soap_cmd.h"
#include "web_client/transport/service_proxy.h"

// This program's import slots for the two socket calls.
extern "C" decltype(&connect) __imp_connect;
extern "C" decltype(&send) __imp_send;

namespace {

// Puts another function into an import slot for a scope.
template <class Function>
class ReplacedImport {
public:
    ReplacedImport(Function& slot, std::type_identity_t<Function> replacement) : m_slot(slot) {
        DWORD protection;
        VirtualProtect(&slot, sizeof slot, PAGE_READWRITE, &protection);
        s_original = std::exchange(slot, replacement);
    }
    ~ReplacedImport() { m_slot = s_original; }

    static inline Function s_original;

private:
    Function& m_slot;
};

// Nothing listens on this port.
constexpr char kRefusing[] = "http://127.0.0.1:1/";

class TransportTest : public testing::Test {
protected:
    int Call(const std::string& endpoints) {
        m_proxy.soap_endpoint = endpoints.c_str();
        ns1__getKelvoraFilterConditions request;
        ns1__getKelvoraFilterConditionsResponse response;
        return m_proxy.Call(&CServiceProxy::getKelvoraFilterConditions, request, response);
    }

    // How many lines that contain the text this test has logged. Other processes write to the same file.
    int Logged(const char* text) const {
        const CString thread = CString::Formatted("TID:0x%lx ", GetCurrentThreadId());
        std::vector<CString> lines;
        SplitString(CString(ReadLog()).Mid(m_logStart), "\n", lines);
        return std::ranges::count_if(
            lines, [&](const CString& line) { return line.Find(thread) >= 0 && line.Find(text) >= 0; });
    }
    static std::string ReadLog() { return ReadBytes(CLog4C::GetInstance()->GetPath()); }

    ConnectedService m_service;
    const std::string m_endpoint = m_service.GetBaseAddress() + "webservice/kelvora/QVKelvoraCustom";
    CServiceProxy m_proxy;
    const int m_logStart = ReadLog().size();
};

TEST_F(TransportTest, ARefusedConnectionIsTriedOnceAndLogged) {
    EXPECT_EQ(Call(kRefusing), SOAP_TCP_ERROR);
    EXPECT_STREQ(m_proxy.soap_fault_detail(), "connect failed in tcp_connect()");
    EXPECT_EQ(Logged("[ERROR]: Connect to server('127.0.0.1:1') in gSoap failed!Error code:10061."), 1);
    EXPECT_EQ(Logged("[ERROR]: Connect to '127.0.0.1:1' failed in tcp_connect()!Error code: 10061,return."), 1);
    EXPECT_EQ(Logged("[ERROR]: soap_connect(http://127.0.0.1:1/,) failed(28)!"), 1);

    CNetBase::SetBaseAddress(kRefusing);
    const int id = 1;
    EXPECT_GE(RunSoapCmd(SoapCmd::DeleteTemplate, &id)->message.Find("无法连接到服务器"), 0);
}

TEST_F(TransportTest, AListIsTriedUntilOneAddressAnswers) {
    const std::string refusing = std::string(kRefusing) + "  " + kRefusing;
    EXPECT_EQ(Call(refusing), SOAP_TCP_ERROR);
    EXPECT_EQ(Logged("end(ok)"), 0);
    m_service.Script(CRuleService::kAny, {.faultCode = 1});
    EXPECT_EQ(Call(refusing + " " + m_endpoint + " " + m_endpoint), SOAP_SVR_FAULT);
    EXPECT_EQ(Logged("in gSoap failed"), 4);
    EXPECT_EQ(Logged("soap_try_connect_command end(ok)."), 1);
    EXPECT_EQ(m_service.GetRequests().size(), 1u);
}

TEST_F(TransportTest, AnAddressInUseGetsTenFreshSockets) {
    const ReplacedImport inUse(__imp_connect, [](SOCKET, const sockaddr*, int) {
        WSASetLastError(WSAEADDRINUSE);
        return SOCKET_ERROR;
    });
    EXPECT_EQ(Call(m_endpoint), SOAP_TCP_ERROR);
    EXPECT_EQ(Logged("in gSoap failed!Error code:10048."), 11);
    EXPECT_EQ(Logged("Goto again"), 10);
}

TEST_F(TransportTest, NothingForHttpsGoesOutInTheClear) {
    EXPECT_EQ(Call("https" + m_endpoint.substr(m_endpoint.find(':'))), SOAP_SSL_ERROR);
    EXPECT_TRUE(m_service.GetRequests().empty());
}

TEST_F(TransportTest, TimeOutsApplyWhenSet) {
    m_proxy.connect_timeout = m_proxy.send_timeout = 10;
    m_proxy.recv_timeout = -100'000;
    m_service.Script(CRuleService::kAny, {.stall = true});
    EXPECT_EQ(Call(m_endpoint), SOAP_EOF);
    EXPECT_EQ(Call(kRefusing), SOAP_TCP_ERROR);
}

TEST_F(TransportTest, ANumericAddressMayCarryTheProxyPrefix) {
    in_addr address{};
    EXPECT_EQ(m_proxy.fresolve(&m_proxy, "http=10.1.2.3", &address), SOAP_OK);
    EXPECT_STREQ(inet_ntoa(address), "10.1.2.3");
}

TEST_F(TransportTest, DataGoesOutInPieces) {
    static std::vector<int> sizes;
    const ReplacedImport recorded(__imp_send, [](SOCKET, const char*, int size, int) {
        sizes.push_back(size);
        WSASetLastError(WSAECONNRESET);
        return size == 1 ? SOCKET_ERROR : size;
    });
    m_proxy.socket = socket(AF_INET, SOCK_STREAM, 0);
    const std::string data(1200, 'x');
    for (const int piecesize : {0, 700}) {
        TransportOf(m_proxy).piecesize = piecesize;
        EXPECT_EQ(m_proxy.fsend(&m_proxy, data.data(), data.size()), SOAP_OK);
    }
    EXPECT_EQ(sizes, (std::vector{500, 500, 200, 500, 200, 500}));

    EXPECT_EQ(m_proxy.fsend(&m_proxy, data.data(), 501), SOAP_EOF);
    EXPECT_EQ(m_proxy.errnum, WSAECONNRESET);
    EXPECT_EQ(Logged("[ERROR]: Send data to server failed!Error code:10054."), 1);
}

TEST_F(TransportTest, TheReaderOfAnAttachmentMayCancel) {
    m_proxy.fmimereadopen = [](soap*, void* handle, const char*, const char*, const char*) { return handle; };
    m_proxy.fmimeread = [](soap*, void*, char*, size_t) { return static_cast<size_t>(-1); };
    soap_set_omode(&m_proxy, SOAP_IO_CHUNK);
    for (const size_t size : {5000, 0}) {
        soap_set_mime(&m_proxy, nullptr, nullptr);
        soap_set_mime_attachment(&m_proxy, "handle", size, SOAP_MIME_BINARY, "image/png", "id", nullptr, nullptr);
        EXPECT_EQ(Call(m_endpoint), SOAP_EOF) << size;
    }
    EXPECT_EQ(Logged("[EVENT]: gsoap will cancel mtom upload operation as request!"), 2);
    EXPECT_TRUE(m_service.GetRequests().empty());
}

int CountHeapBlocks() {
    const HANDLE heap = reinterpret_cast<HANDLE>(_get_heap_handle());
    int count = 0;
    HeapLock(heap);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
        count += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
    HeapUnlock(heap);
    return count;
}

// What checks the process's memory after a call waits until the service has let go of the request as well.
TEST_F(TransportTest, TheServiceIsIdleOnlyOnceEveryRequestIsServed) {
    m_service.Script(CRuleService::kAny, {.stall = true});
    auto call = std::async(std::launch::async, [&] { return Call(m_endpoint); });
    ASSERT_TRUE(WaitUntil([&] { return !m_service.GetRequests().empty(); }));
    auto idle = std::async(std::launch::async, [&] { m_service.WaitUntilIdle(); });
    EXPECT_EQ(idle.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    m_service.Resume();
    idle.get();
    EXPECT_EQ(call.get(), SOAP_OK);
}

TEST_F(TransportTest, NoWayOfEndingACallLeaks) {
    constexpr int kRounds = 40;
    const Misbehaviour kEndings[] = {
        {}, {.faultCode = 1}, {.status = 404}, {.breakOff = true}, {.gzip = true, .breakOff = true}};
    const GetTemplateInfoParam argument{{kBuiltInTemplate, 1}, {{"a.dll", "1", "2"}}};
    m_service.SetRecording(false);
    const auto endInEveryWay = [&] {
        CNetBase::SetBaseAddress(m_service.GetBaseAddress());
        for (const Misbehaviour& ending : kEndings) {
            m_service.Script(CRuleService::kAny, ending);
            RunSoapCmd(SoapCmd::GetTemplate, &argument, "tag");
        }
        CNetBase::SetBaseAddress(kRefusing);
        RunSoapCmd(SoapCmd::GetTemplate, &argument, "tag");
    };
    endInEveryWay();
    const int before = CountHeapBlocks();
    for (int round = 0; round < kRounds; ++round)
        endInEveryWay();
    // The service's last connections may still hold some.
    EXPECT_TRUE(WaitUntil([&] { return CountHeapBlocks() - before < kRounds / 2; })) << CountHeapBlocks() - before;
}

}  // namespace
