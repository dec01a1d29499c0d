#pragma once

#include <functional>
#include <memory>
#include <string>

namespace rule_service {

struct HttpRequest {
    bool isPost = false;
    std::string target;
    std::string body;
};

struct HttpReply {
    unsigned status = 200;
    std::string contentType = "text/xml; charset=utf-8";
    std::string body;
    bool gzip = false;
    // Promises the whole body, sends half of it and then resets the connection.
    bool breakOff = false;
    // Sends the body alone, without a status line or headers.
    bool raw = false;
};

// Serves one request a connection on 127.0.0.1, each on a thread of its own.
class CHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    // Port 0 takes a free one. Throws when the port cannot be had.
    CHttpServer(unsigned short port, Handler handler);
    // Waits for the handlers that are running.
    ~CHttpServer();

    unsigned short GetPort() const;
    // Until every request that has come in is answered and the thread that served it has ended, and so freed what it
    // held. A request that is still to be read is waited for too.
    void WaitUntilIdle();

private:
    class Listener;
    std::unique_ptr<Listener> m_listener;
};

}  // namespace rule_service
