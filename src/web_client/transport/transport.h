#pragma once

#include "stdsoap2.h"

// Our way of connecting, sending and receiving, on the SOAP runtime as it comes. It differs from the runtime's own in
// that every failure is logged, data goes out in small pieces, and an address in use is tried again.

// What the transport keeps for one context.
struct TransportState {
    // Above 0: the most that one SendInPieces is given.
    int piecesize = 0;

    // While attachments are written: the application's reader, and whether it has cancelled the upload.
    decltype(soap::fmimeread) readAttachment = nullptr;
    bool uploadCancelled = false;

    // The runtime's own, for streams, files and datagrams.
    decltype(soap::fsend) runtimeSend = nullptr;
    decltype(soap::frecv) runtimeReceive = nullptr;
};

// Replaces the context's connect, resolve, send and receive callbacks. `state` must last as long as it is used.
void InstallTransport(soap& context, TransportState& state);

inline TransportState& TransportOf(const soap& context) {
    return *static_cast<TransportState*>(context.user);
}

// The connect and resolve callbacks.
SOAP_SOCKET tcp_connect(soap* context, const char* endpoint, const char* host, int port);
int tcp_gethost(soap* context, const char* address, in_addr* result);

enum class SocketEvent { Readable, Writable };

// As select: above 0 when it happened, 0 after the time-out. That is in seconds, or if negative in microseconds.
int WaitForSocket(SOAP_SOCKET socket, SocketEvent event, int timeout);
