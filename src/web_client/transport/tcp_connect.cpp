#include <cstring>
#include <string_view>
#include <utility>

#include "foundation/log.h"
#include "web_client/transport/transport.h"

namespace {

constexpr int kMaxFreshSockets = 10;
constexpr int kSocketBufferBytes = 65536;
constexpr char kConnectFailed[] = "connect failed in tcp_connect()";

bool StartSockets() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

// Always false, for the step that failed to answer.
bool RaiseFault(soap& context, int error, const char* detail, const char* text = nullptr) {
    context.errnum = error;
    soap_set_sender_error(&context,
                          text ? text : soap_strdup(&context, CString::Formatted("TCP/UDP IP error %d", error)), detail,
                          SOAP_TCP_ERROR);
    return false;
}

bool RaiseAndLog(soap& context, int error, const char* detail) {
    CLog4C::LogInfo("[ERROR]: %s.", detail);
    return RaiseFault(context, error, detail);
}

// One socket on its way to being connected. Steps that answer false have raised the context's fault.
class CConnectAttempt {
public:
    enum class Outcome { Connected, AddressInUse, Failed };

    explicit CConnectAttempt(soap& context) : m_context(context) {}
    CConnectAttempt(const CConnectAttempt&) = delete;
    CConnectAttempt& operator=(const CConnectAttempt&) = delete;
    ~CConnectAttempt() {
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
    }

    bool IsDatagram() const { return m_context.omode & SOAP_IO_UDP; }
    SOCKET Detach() { return std::exchange(m_socket, INVALID_SOCKET); }

    bool Open() {
        m_socket = socket(AF_INET, IsDatagram() ? SOCK_DGRAM : SOCK_STREAM, 0);
        if (m_socket == INVALID_SOCKET)
            return RaiseAndLog(m_context, WSAGetLastError(), "socket failed in tcp_connect()");
        const int flags = m_context.connect_flags;
        const bool keepAlive = m_context.keep_alive || m_context.tcp_keep_alive;
        return (flags != SO_LINGER || Set(SOL_SOCKET, SO_LINGER, linger{1, m_context.linger_time},
                                          "setsockopt SO_LINGER failed in tcp_connect()")) &&
               (flags == SO_LINGER || flags == 0 || Set(SOL_SOCKET, flags, 1, "setsockopt failed in tcp_connect()")) &&
               (!keepAlive || Set(SOL_SOCKET, SO_KEEPALIVE, 1, "setsockopt SO_KEEPALIVE failed in tcp_connect()")) &&
               Set(SOL_SOCKET, SO_SNDBUF, kSocketBufferBytes, "setsockopt SO_SNDBUF failed in tcp_connect()") &&
               Set(SOL_SOCKET, SO_RCVBUF, kSocketBufferBytes, "setsockopt SO_RCVBUF failed in tcp_connect()") &&
               (IsDatagram() || Set(IPPROTO_TCP, TCP_NODELAY, 1, "setsockopt TCP_NODELAY failed in tcp_connect()"));
    }

    bool FindPeer(const char* host, int port) {
        const char* const proxy = m_context.proxy_host;
        sockaddr_in& peer = m_context.peer.in;
        peer = {};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(static_cast<u_short>(proxy ? m_context.proxy_port : port));
        m_context.peerlen = sizeof peer;
        if (m_context.fresolve(&m_context, proxy ? proxy : host, &peer.sin_addr) == 0)
            return true;
        const int error = WSAGetLastError();
        if (proxy) {
            CLog4C::LogInfo("[ERROR]: Get proxy host('%s') by name failed in gsoap!Error code:%d.", proxy, error);
            return RaiseFault(m_context, error, "Get proxy host by name failed in tcp_connect()");
        }
        CLog4C::LogInfo("[ERROR]: Get host('%s') by name failed in gsoap!Error code:%d.", host, error);
        return RaiseFault(m_context, error, "get host by name failed in tcp_connect()");
    }

    Outcome Connect(bool mayStartAgain) {
        SetBlocking(m_context.connect_timeout == 0);
        while (connect(m_socket, &m_context.peer.addr, sizeof m_context.peer.in) != 0) {
            const int error = WSAGetLastError();
            LogPeer(m_context.proxy_host ? "[ERROR]: Connect to proxy('%s:%d') in gSoap failed!Error code:%d."
                                         : "[ERROR]: Connect to server('%s:%d') in gSoap failed!Error code:%d.",
                    error);
            if (error == WSAEADDRINUSE && mayStartAgain) {
                CLog4C::LogInfo("[ERROR]: Goto again in tcp_connect() due to error code(%d).", error);
                return Outcome::AddressInUse;
            }
            if (m_context.connect_timeout && (error == WSAEINPROGRESS || error == WSAEWOULDBLOCK))
                return AwaitConnection() ? Outcome::Connected : Outcome::Failed;
            if (error != 0 && error != WSAEINTR) {
                LogPeer("[ERROR]: Connect to '%s:%d' failed in tcp_connect()!Error code: %d,return.", error);
                RaiseFault(m_context, error, kConnectFailed);
                return Outcome::Failed;
            }
            LogPeer("[ERROR]: Connect to '%s:%d' failed in tcp_connect()!Error code: %d,retry.", error);
        }
        return Outcome::Connected;
    }

    void SetBlocking(bool blocking) {
        u_long nonBlocking = !blocking;
        ioctlsocket(m_socket, FIONBIO, &nonBlocking);
    }

private:
    template <class Value>
    bool Set(int level, int option, Value value, const char* failure) {
        return setsockopt(m_socket, level, option, reinterpret_cast<const char*>(&value), sizeof value) == 0 ||
               RaiseAndLog(m_context, WSAGetLastError(), failure);
    }

    bool AwaitConnection() {
        int ready;
        do {
            ready = WaitForSocket(m_socket, SocketEvent::Writable, m_context.connect_timeout);
        } while (ready < 0 && WSAGetLastError() == WSAEINTR);
        if (ready == 0) {
            LogPeer("[ERROR]: Select timeout while connecting to '%s:%d' in tcp_connect(),return.");
            return RaiseFault(m_context, 0, kConnectFailed, "Timeout");
        }
        if (ready < 0) {
            const int error = WSAGetLastError();
            LogPeer("[ERROR]: Select error while connecting to '%s:%d' in tcp_connect(),error code:%d,return.", error);
            return RaiseFault(m_context, error, kConnectFailed);
        }
        int pending = 0;
        int size = sizeof pending;
        if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&pending), &size) == 0 && pending == 0)
            return true;
        const int error = pending ? pending : WSAGetLastError();
        CLog4C::LogInfo("[EXCEPTION]: Checked some error occur by getsockopt() after select(),error code:%d,return.",
                        pending);
        return RaiseFault(m_context, error, kConnectFailed);
    }

    // The format begins with the peer's address and port.
    void LogPeer(const char* format, int error = 0) const {
        CLog4C::LogInfo(format, CString(inet_ntoa(m_context.peer.in.sin_addr)), ntohs(m_context.peer.in.sin_port),
                        error);
    }

    soap& m_context;
    SOCKET m_socket = INVALID_SOCKET;
};

}  // namespace

SOAP_SOCKET tcp_connect(soap* context, const char* endpoint, const char* host, int port) {
    if (soap_valid_socket(context->socket))
        context->fclosesocket(context, std::exchange(context->socket, SOAP_INVALID_SOCKET));
    if (!StartSockets()) {
        RaiseAndLog(*context, 0, "TCP init failed in tcp_connect()");
        return SOAP_INVALID_SOCKET;
    }
    for (int freshSockets = 0;; ++freshSockets) {
        CConnectAttempt attempt(*context);
        if (!attempt.Open() || !attempt.FindPeer(host, port))
            return SOAP_INVALID_SOCKET;
        if (attempt.IsDatagram())
            return attempt.Detach();
        const CConnectAttempt::Outcome outcome = attempt.Connect(freshSockets < kMaxFreshSockets);
        if (outcome == CConnectAttempt::Outcome::AddressInUse)
            continue;
        if (outcome == CConnectAttempt::Outcome::Failed)
            return SOAP_INVALID_SOCKET;

        attempt.SetBlocking(context->recv_timeout == 0 && context->send_timeout == 0);
        soap_clr_mode(context, SOAP_ENC_SSL);
        // There is no TLS, and what was meant to be secret must not go out in the clear.
        if (soap_tag_cmp(endpoint, "https:*") == 0) {
            context->error = SOAP_SSL_ERROR;
            return SOAP_INVALID_SOCKET;
        }
        return context->socket = attempt.Detach();
    }
}

int tcp_gethost(soap* context, const char* address, in_addr* result) {
    // As in the proxy settings of Windows.
    constexpr std::string_view kPrefix = "http=";
    const u_long numeric =
        inet_addr(std::string_view(address).starts_with(kPrefix) ? address + kPrefix.size() : address);
    if (numeric != INADDR_NONE) {
        result->s_addr = numeric;
        return SOAP_OK;
    }
    const hostent* const found = gethostbyname(address);
    if (!found) {
        context->errnum = WSAGetLastError();
        return SOAP_ERR;
    }
    std::memcpy(result, found->h_addr_list[0], sizeof *result);
    return SOAP_OK;
}
