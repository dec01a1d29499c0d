#include "web_client/transport/transport.h"

#include <algorithm>
#include <memory>
#include <new>

#include "foundation/log.h"

namespace {

constexpr int kMaxPieceBytes = 500;
constexpr int kMaxReceiveRepeats = 100;
// In the unit of WaitForSocket, for a context without time-outs of its own.
constexpr int kReadableWait = 5;
constexpr int kWritableWait = -10'000;

bool IsTransient(int error) {
    return error == WSAEINTR || error == WSAEWOULDBLOCK;
}

bool HasStreamSocket(const soap& context) {
    return soap_valid_socket(context.socket) && !(context.omode & SOAP_IO_UDP);
}

// False when the transfer must be given up: the wait failed, or the context's own time-out, if it has one, has passed.
bool Await(soap& context, SocketEvent event, int timeout, int defaultWait = 0) {
    const int ready = WaitForSocket(context.socket, event, timeout ? timeout : defaultWait);
    if (ready >= 0)
        return ready > 0 || timeout == 0;
    const int error = WSAGetLastError();
    if (!IsTransient(error))
        context.errnum = error;
    return IsTransient(error);
}

// Answers the length, or -1 with the socket's error as the thread's last.
int SendInPieces(SOAP_SOCKET socket, const char* data, int length) {
    for (int sent = 0; sent < length;) {
        const int count = send(socket, data + sent, std::min(length - sent, kMaxPieceBytes), 0);
        if (count == SOCKET_ERROR) {
            const int error = WSAGetLastError();
            CLog4C::LogInfo("[ERROR]: Send data to server failed!Error code:%d.", error);
            WSASetLastError(error);
            // What has gone out must not go out again when the caller tries once more.
            return sent > 0 && IsTransient(error) ? sent : -1;
        }
        sent += count;
    }
    return length;
}

int Send(soap* context, const char* data, size_t size) {
    const TransportState& state = TransportOf(*context);
    if (state.uploadCancelled)
        return SOAP_EOF;
    if (context->os || !HasStreamSocket(*context))
        return state.runtimeSend(context, data, size);

    const size_t blockSize = state.piecesize > 0 ? state.piecesize : INT_MAX;
    while (size > 0) {
        if (context->send_timeout && !Await(*context, SocketEvent::Writable, context->send_timeout))
            return SOAP_EOF;
        const int written = SendInPieces(context->socket, data, static_cast<int>(std::min(size, blockSize)));
        if (written > 0) {
            data += written;
            size -= written;
        } else if (const int error = WSAGetLastError(); error == WSAEWOULDBLOCK) {
            if (!Await(*context, SocketEvent::Writable, context->send_timeout, kWritableWait))
                return SOAP_EOF;
        } else if (error != 0 && error != WSAEINTR) {
            context->errnum = error;
            return SOAP_EOF;
        }
    }
    return SOAP_OK;
}

// As recv. Whatever a socket provider does to the rest of its buffer, only the bytes received reach the caller's.
int ReceiveOnce(soap& context, char* buffer, int size) {
    const std::unique_ptr<char[]> own(new (std::nothrow) char[size]());
    if (!own)
        CLog4C::LogInfo("[ERROR]: Malloc memory for custom recving failed!Try gsoap own recving method.");
    const int count =
        own ? recv(context.socket, own.get(), size, 0) : recv(context.socket, buffer, size, context.socket_flags);
    const int error = WSAGetLastError();
    if (count < 0) {
        CLog4C::LogInfo(context.proxy_host ? "[ERROR]: Recving from proxy in gsoap failed!Error code:%d"
                                           : "[ERROR]: Recving from server in gsoap failed!Error code:%d",
                        error);
    } else if (count == 0) {
        CLog4C::LogInfo(context.proxy_host ? "[ERROR]: Proxy has shut down the connection when recving in gsoap!"
                                           : "[ERROR]: Server has shut down the connection when recving in gsoap!");
    } else if (own) {
        std::copy_n(own.get(), count, buffer);
    }
    context.errnum = count < 0 ? error : 0;
    return count;
}

size_t Receive(soap* context, char* buffer, size_t size) {
    if (context->is || !HasStreamSocket(*context))
        return TransportOf(*context).runtimeReceive(context, buffer, size);

    context->errnum = 0;
    for (int repeats = 0; repeats <= kMaxReceiveRepeats; ++repeats) {
        if (context->recv_timeout && !Await(*context, SocketEvent::Readable, context->recv_timeout))
            break;
        const int count = ReceiveOnce(*context, buffer, static_cast<int>(std::min<size_t>(size, INT_MAX)));
        if (count >= 0)
            return count;
        if (!IsTransient(context->errnum) ||
            !Await(*context, SocketEvent::Readable, context->recv_timeout, kReadableWait))
            break;
    }
    return 0;
}

}  // namespace

int WaitForSocket(SOAP_SOCKET socket, SocketEvent event, int timeout) {
    constexpr int kMicroseconds = 1'000'000;
    timeval limit = timeout > 0 ? timeval{timeout, 0} : timeval{-timeout / kMicroseconds, -timeout % kMicroseconds};
    fd_set wanted{1, {socket}};
    fd_set failed = wanted;  // where a connect that did not succeed shows
    const bool reading = event == SocketEvent::Readable;
    return select(0, reading ? &wanted : nullptr, reading ? nullptr : &wanted, &failed, &limit);
}

void InstallTransport(soap& context, TransportState& state) {
    context.user = &state;
    context.fopen = tcp_connect;
    context.fresolve = tcp_gethost;
    state.runtimeSend = std::exchange(context.fsend, Send);
    state.runtimeReceive = std::exchange(context.frecv, Receive);
}
