/*
 * Serves HTTP on the loopback address, with one thread that accepts and another for each
 * connection. A connection carries one request, which goes to the handler, and one reply. The
 * handler can run on several threads at once.
 */
#include "rule_service/http_server.h"

// clang-format off
#include <utility>  // Asio needs it and does not include it
// clang-format on

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <zlib.h>

#include <atomic>
#include <list>
#include <mutex>
#include <sstream>
#include <thread>

#include "afx/app.h"

namespace rule_service {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;

std::string Gzip(std::string plain) {
    // Adding 16 to the window bits makes zlib write a gzip header and trailer.
    constexpr int kGzipWindow = MAX_WBITS + 16;
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    // The bound is large enough for a single deflate call to finish the stream; the string is cut
    // to the real size afterwards.
    std::string packed(deflateBound(&stream, plain.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(plain.data());
    stream.avail_in = plain.size();
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = packed.size();
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::string Serialize(const HttpReply& reply) {
    if (reply.raw)
        return reply.body;
    // The length header counts the body as sent, after packing. When breaking off, a body of 10
    // bytes is announced as 10 but only 5 follow, so the client sees a cut reply.
    const std::string body = reply.gzip ? Gzip(reply.body) : reply.body;
    http::response_header<> header;
    header.result(reply.status);
    header.set(http::field::content_type, reply.contentType);
    header.set(http::field::content_length, std::to_string(body.size()));
    header.set(http::field::connection, "close");
    if (reply.gzip)
        header.set(http::field::content_encoding, "gzip");
    std::ostringstream text;
    text << header << std::string_view(body).substr(0, reply.breakOff ? body.size() / 2 : body.size());
    return text.str();
}

}  // namespace

class CHttpServer::Listener {
public:
    // For port 0 the system picks a free port, which is why the endpoint is read back from the
    // acceptor. The thread comes last, when all it uses exists.
    Listener(unsigned short port, Handler handler)
        : m_handler(std::move(handler)),
          m_acceptor(m_context, {asio::ip::address_v4::loopback(), port}, false),
          m_endpoint(m_acceptor.local_endpoint()),
          m_thread([this] { AfxCallGuarded([this] { Accept(); }); }) {}

    ~Listener() {
        // The flag must be set before the connection below wakes the blocking accept. Once the
        // accepting thread has ended, the list no longer changes and can be walked without its
        // lock.
        m_stopping = true;
        boost::system::error_code ignored;
        tcp::socket wakeUp(m_context);
        wakeUp.connect(m_endpoint, ignored);
        m_thread.join();
        for (Connection& connection : m_connections)
            connection.Close();
    }

    unsigned short GetPort() const { return m_endpoint.port(); }

    void WaitUntilIdle() {
        // Serving threads do not take this lock, so joining them under it cannot deadlock, and no
        // entry can be removed meanwhile.
        const std::lock_guard guard(m_connectionsLock);
        for (Connection& connection : m_connections) {
            if (connection.thread.joinable())
                connection.thread.join();
        }
    }

private:
    struct Connection {
        explicit Connection(asio::io_context& context) : socket(context) {}

        // Ends a read that a silent client would keep waiting.
        void Close() {
            // Keeps the shutdown from running while the serving thread closes the same socket.
            const std::lock_guard guard(lock);
            boost::system::error_code ignored;
            socket.shutdown(tcp::socket::shutdown_both, ignored);
        }

        std::mutex lock;  // over closing the socket
        tcp::socket socket;
        std::atomic<bool> done = false;
        // Declared last and so destroyed first: its destructor joins the thread before the socket
        // and the lock go.
        std::jthread thread;
    };

    void Accept() {
        while (!m_stopping) {
            Connection& connection = NextConnection();
            boost::system::error_code error;
            m_acceptor.accept(connection.socket, error);
            if (error || m_stopping) {
                // Lets NextConnection remove the unused entry.
                connection.done = true;
                continue;
            }
            const std::lock_guard guard(m_connectionsLock);
            connection.thread = std::jthread([this, &connection] {
                AfxCallGuarded([&] { Serve(connection.socket); });
                const std::lock_guard guard(connection.lock);
                boost::system::error_code ignored;
                connection.socket.close(ignored);
                // Set last, as the accepting thread may remove the entry from then on.
                connection.done = true;
            });
        }
    }

    // Forgets the connections that have been served, and makes room for the next.
    Connection& NextConnection() {
        const std::lock_guard guard(m_connectionsLock);
        m_connections.remove_if([](const Connection& old) { return old.done.load(); });
        // A list keeps this reference valid while other entries come and go.
        return m_connections.emplace_back(m_context);
    }

    void Serve(tcp::socket& socket) {
        boost::system::error_code error;
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::read(socket, buffer, request, error);
        if (error)
            return;
        const HttpReply reply =
            m_handler({request.method() == http::verb::post, std::string(request.target()), std::move(request.body())});
        asio::write(socket, asio::buffer(Serialize(reply)), error);
        // Lingering for 0 seconds makes the close reset the connection instead of ending it in an
        // orderly way.
        if (reply.breakOff)
            socket.set_option(tcp::socket::linger(true, 0), error);
        else
            socket.shutdown(tcp::socket::shutdown_send, error);
    }

    const Handler m_handler;
    asio::io_context m_context;
    tcp::acceptor m_acceptor;
    const tcp::endpoint m_endpoint;
    std::atomic<bool> m_stopping = false;
    std::mutex m_connectionsLock;         // over the list, and over starting and joining its threads
    std::list<Connection> m_connections;  // added and removed by the accepting thread only
    std::thread m_thread;
};

CHttpServer::CHttpServer(unsigned short port, Handler handler)
    : m_listener(std::make_unique<Listener>(port, std::move(handler))) {}

// Defined here because deleting the Listener needs its complete type.
CHttpServer::~CHttpServer() = default;

unsigned short CHttpServer::GetPort() const {
    return m_listener->GetPort();
}

void CHttpServer::WaitUntilIdle() {
    m_listener->WaitUntilIdle();
}

}  // namespace rule_service
