#pragma once
// The HTTP/1.1 side of the score server: Boost.Beast on Boost.Asio. A few I/O threads serve
// every connection; no connection holds a thread while it waits. Each connection reads one
// request head at a time and answers it before reading the next, so pipelined requests are
// answered in order. The limits below are enforced here, before any handler sees a request;
// every refusal is logged once, with its reason.

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace scores {

struct HttpLimits {
    // From the first byte of a request to the end of its head; a slower client is closed.
    std::chrono::milliseconds headDeadline{5000};
    // An open connection with no request under way is closed after this.
    std::chrono::milliseconds idleTimeout{30000};
    // Connections beyond this are closed at accept, not queued.
    std::size_t maxConnections = 16384;
    std::size_t maxTargetBytes = 2048;  // request path and query: 414 beyond
    std::size_t maxHeaders = 64;        // header fields: 431 beyond
    std::size_t maxHeadBytes = 16384;   // request line and headers together: 431 beyond
    // Peers (load balancers) whose X-Forwarded-For names the client: its last address is the
    // one the balancer saw. From anyone else the header is ignored: it could be forged.
    std::set<std::string> trustedProxies;
    // Origins of web pages allowed to read the answers to GET and HEAD (CORS); "*" alone: any
    // page. Empty: no page of another origin can.
    std::set<std::string> allowedOrigins;
};

// What a handler sees of a request.
struct HttpRequest {
    // The connection's event loop, where work that finishes elsewhere (in a store) can come
    // back to before it answers.
    boost::asio::any_io_executor loop;
    bool head = false;  // HEAD: answer as GET would, without a body and without side effects
    std::string target;
    std::string client;  // the peer's address, or the one a trusted proxy forwarded for
};

// A handler's answer. A refusal (status 400 and up) is logged with `reason` and, when set,
// the device id it came from.
struct HttpReply {
    unsigned status = 200;
    std::string body;  // JSON
    std::vector<std::pair<std::string, std::string>> headers;
    std::string reason;
    std::string device;
    bool lengthKnown = true;  // false: a HEAD answer that cannot tell the GET body's length
};

// A refusal with its JSON body {"error": reason}.
HttpReply RefusalReply(unsigned status, std::string reason);

// Called once with the answer, from any thread (on the connection's loop it answers at once).
using HttpRespond = std::function<void(HttpReply)>;
using HttpHandler = std::function<void(const HttpRequest&, HttpRespond)>;

class HttpSession;

// A few I/O threads, each running an event loop of its own that serves its share of the
// connections.
class HttpServer {
public:
    HttpServer(HttpLimits limits, int threads, HttpHandler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds (port 0: any free port) and returns the port, or -1.
    int Bind(const std::string& address, int port);
    // Serves on the I/O threads until Stop(); answers in flight are sent before it returns.
    void Run();
    // From any thread, also before Run(): stop accepting, close idle connections, let the
    // others finish their answer.
    void Stop();

    const HttpLimits& Limits() const { return limits_; }
    const HttpHandler& Handler() const { return handler_; }
    bool Stopping() const { return stopping_; }

private:
    friend class HttpSession;

    void Accept();
    void Opened(const std::shared_ptr<HttpSession>& session);
    void Closed(HttpSession* session);
    void RefuseOverLimit();

    HttpLimits limits_;
    HttpHandler handler_;
    std::atomic<bool> stopping_ = false;
    // Before the I/O objects: a session still queued in them unregisters when they go.
    std::mutex sessionsMutex_;
    std::unordered_map<HttpSession*, std::weak_ptr<HttpSession>> sessions_;
    std::chrono::steady_clock::time_point lastOverLimitLog_{};  // on the first loop
    std::size_t refusedSinceLog_ = 0;
    // One event loop per I/O thread, each connection on one of them: no loop is shared by
    // threads, so none waits on another's lock. The first also accepts.
    std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> running_;
    std::size_t nextLoop_ = 0;  // on the first loop
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer acceptRetry_;
};

}  // namespace scores
