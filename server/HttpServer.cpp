/*
 * Runs HTTP connections over Boost.Beast, from accept to the last answer. The first event loop
 * accepts and deals connections out to the loops in turn; after that a session's reads, writes and
 * timers run on its own loop, so its fields need no lock. A session cycles through WaitForRequest,
 * ReadHead, OnHead, the handler and Answer; a refusal made by the session itself goes straight to
 * Answer and ends the connection. Pending callbacks keep a session alive, while the server holds
 * weak references under a mutex, for counting and for Stop. Bind must come before Run, since
 * Accept gives up on a closed acceptor.
 */
#include "server/HttpServer.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <optional>
#include <thread>

#include "server/Answer.h"
#include "server/ServerLog.h"

namespace scores {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

constexpr std::size_t READ_CHUNK = 4096;
constexpr std::size_t LOGGED_TARGET_BYTES = 200;  // a log line stays short whatever is sent
constexpr std::size_t LOGGED_DEVICE_BYTES = 80;
constexpr std::size_t LOGGED_METHOD_BYTES = 16;
constexpr auto ACCEPT_RETRY = std::chrono::milliseconds(50);
constexpr auto OVER_LIMIT_LOG_EVERY = std::chrono::seconds(1);

// Cuts before escaping, so the limit counts raw bytes and the escaped text can be longer. A
// 201-byte target with a limit of 200 gives its first 200 bytes and "...".
std::string Clipped(std::string_view text, std::size_t bytes) {
    return Escaped(std::string(text.substr(0, bytes))) + (text.size() > bytes ? "..." : "");
}

std::vector<std::unique_ptr<net::io_context>> MakeLoops(int count) {
    std::vector<std::unique_ptr<net::io_context>> loops;
    for (int i = 0; i < count; ++i) {
        loops.push_back(std::make_unique<net::io_context>(1));  // run by one thread
    }
    return loops;
}

}  // namespace

// The body is built before `reason` is moved from; swapping the two would send an empty reason.
HttpReply RefusalReply(unsigned status, std::string reason) {
    HttpReply reply;
    reply.status = status;
    reply.body = ErrorJson(reason);
    reply.reason = std::move(reason);
    return reply;
}

// One connection, on one event loop: wait for a request, read its head within the deadline,
// hand it to the handler, write the answer, and again.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    // A peer that is already gone has no remote endpoint and is logged as "?". Nagle's delay is
    // switched off so that a small answer is sent at once.
    HttpSession(tcp::socket socket, HttpServer& server)
        : stream_(std::move(socket)), server_(server) {
        beast::error_code ignored;
        const auto peer = stream_.socket().remote_endpoint(ignored);
        client_ = ignored ? "?" : peer.address().to_string();
        stream_.socket().set_option(tcp::no_delay(true), ignored);
    }
    // Unregisters by raw pointer, as shared_from_this() no longer works in a destructor. The
    // server must therefore outlive its sessions.
    ~HttpSession() { server_.Closed(this); }

    // Accept calls this on the first loop; the dispatch moves to the session's own. Stopping is
    // checked there because a session registered after Stop() gathered its list gets no StopIfIdle
    // call.
    void Start() {
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] {
            if (self->server_.Stopping()) {
                return self->Close();
            }
            self->WaitForRequest();
        });
    }

    auto Executor() { return stream_.get_executor(); }

    // On the session's loop: a connection with no request under way closes now.
    void StopIfIdle() {
        if (!busy_) {
            Close();
        }
    }

private:
    const HttpLimits& Limits() const { return server_.Limits(); }

    // Waits for the first bytes separately from the head, so that the idle timeout covers the
    // quiet time and the shorter head deadline starts once a request has begun.
    void WaitForRequest() {
        if (buffer_.size() > 0) {
            return ReadHead();  // pipelined: the next request is already here
        }
        stream_.expires_after(Limits().idleTimeout);
        stream_.async_read_some(
            buffer_.prepare(READ_CHUNK),
            [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                if (error) {
                    return self->Close();  // gone, idle too long, or stopping
                }
                self->buffer_.commit(bytes);
                self->ReadHead();
            });
    }

    // Clears what the last request left, so that a refusal of a malformed head is not logged with
    // an earlier method or target. A Beast parser serves one message, hence a new one each time.
    void ReadHead() {
        method_.clear();
        target_.clear();
        origin_.clear();
        requestClient_ = client_;
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(Limits().maxHeadBytes));
        stream_.expires_after(Limits().headDeadline);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code error, std::size_t) {
                                    self->OnHead(error);
                                });
    }

    void OnHead(beast::error_code error) {
        if (error == beast::error::timeout) {
            // The stream has closed the socket: nothing can be answered any more.
            LogLine("closed address=" + client_ + ": request head not complete within " +
                    std::to_string(Limits().headDeadline.count()) + " ms");
            return;
        }
        // The parser gave up before the target could be read, so the raw request line decides:
        // with the default limits, a line of 3000 bytes gives 414, a short line followed by 17000
        // bytes of headers 431.
        if (error == http::error::header_limit) {
            return Refuse(RequestLineLength() > Limits().maxTargetBytes ? 414 : 431,
                          "request head over " + std::to_string(Limits().maxHeadBytes) + " bytes");
        }
        if (error == http::error::end_of_stream || error == net::error::eof ||
            error == net::error::operation_aborted || error == net::error::connection_reset) {
            return Close();
        }
        if (error) {
            return Refuse(400, "malformed request: " + error.message());
        }
        const auto& head = parser_->get();
        method_ = std::string(head.method_string());
        target_ = std::string(head.target());
        head_ = head.method() == http::verb::head;
        if (head.method() != http::verb::get && head.method() != http::verb::head) {
            // Refused before any body is read: one that never comes cannot hold the connection.
            HttpReply reply = RefusalReply(405, "method not allowed");
            reply.headers.emplace_back("Allow", "GET, HEAD");
            return Answer(std::move(reply), true);
        }
        // Read before the size checks below, so that their refusals can carry the CORS header too.
        if (const auto origin = head.find(http::field::origin); origin != head.end()) {
            origin_ = std::string(origin->value());
        }
        if (target_.size() > Limits().maxTargetBytes) {
            return Refuse(
                414, "request target over " + std::to_string(Limits().maxTargetBytes) + " bytes");
        }
        const auto fields = static_cast<std::size_t>(std::distance(head.begin(), head.end()));
        if (fields > Limits().maxHeaders) {
            return Refuse(431, std::to_string(fields) + " header fields, over " +
                                   std::to_string(Limits().maxHeaders));
        }
        // Without a body the parser is done as soon as the head is read; if not, the request
        // announced one.
        if (!parser_->is_done()) {
            return Refuse(400, "a request body is not accepted");
        }
        keepAlive_ = head.keep_alive();
        // Set before the handler runs: from here StopIfIdle leaves the connection open until the
        // answer is written.
        busy_ = true;
        stream_.expires_never();  // the store's time is not the client's
        requestClient_ = ClientOf(head);
        // Lives just for the handler call, so a handler that finishes later must copy what it
        // needs. The answer may come from another thread; the dispatch brings it back to this
        // loop, or runs Answer at once when already on it. `self` keeps the session alive
        // meanwhile.
        HttpRequest request{stream_.get_executor(), head_, target_, requestClient_};
        // The guard keeps the I/O threads running until the answer has been written.
        server_.Handler()(request, [self = shared_from_this(),
                                    guard = net::make_work_guard(stream_.get_executor())](
                                       HttpReply reply) mutable {
            net::dispatch(self->stream_.get_executor(),
                          [self, reply = std::move(reply), guard = std::move(guard)]() mutable {
                              self->Answer(std::move(reply), false);
                          });
        });
    }

    // The peer, or the client a trusted proxy says it forwards for.
    std::string ClientOf(const http::request<http::empty_body>& head) const {
        // Compared as text, so a proxy has to be listed in the form that to_string() gives its
        // address.
        if (!Limits().trustedProxies.contains(client_)) {
            return client_;
        }
        std::string_view forwarded;
        // No break: of several such fields the last one counts. From "X, Y" the part after the
        // last comma is taken and trimmed to "Y"; if that is missing or not an address, the peer
        // is used.
        for (const auto& field : head) {
            if (beast::iequals(field.name_string(), "X-Forwarded-For")) {
                forwarded = field.value();
            }
        }
        const auto comma = forwarded.rfind(',');
        auto last = forwarded.substr(comma == std::string_view::npos ? 0 : comma + 1);
        while (!last.empty() && last.front() == ' ') {
            last.remove_prefix(1);
        }
        while (!last.empty() && last.back() == ' ') {
            last.remove_suffix(1);
        }
        beast::error_code invalid;
        const auto address = net::ip::make_address(last, invalid);
        return invalid ? client_ : address.to_string();
    }

    // The length of the request line, as far as it has arrived.
    std::size_t RequestLineLength() const {
        const auto data = beast::buffers_to_string(buffer_.data());
        const auto end = data.find("\r\n");
        return end == std::string::npos ? data.size() : end;
    }

    void Refuse(unsigned status, std::string reason) {
        Answer(RefusalReply(status, std::move(reason)), true);
    }

    // Sends one answer, then closes or waits for the next request. Must run on the session's loop.
    // Refusals arrive with busy_ still false, so it is set here to keep Stop() from cutting them
    // off.
    void Answer(HttpReply reply, bool closeAfter) {
        busy_ = true;
        if (reply.status >= 400) {
            LogRefusal(reply);
        }
        // keepAlive_ is set once a request has passed the checks in OnHead, so an earlier refusal
        // closes in any case.
        const bool keep = keepAlive_ && !closeAfter && !server_.Stopping();
        // A fresh response drops the headers of the previous answer. It is a member because
        // async_write needs it until the callback runs.
        response_ = {};
        response_.version(11);
        response_.result(reply.status);
        response_.set(http::field::content_type, "application/json");
        for (const auto& [name, value] : reply.headers) {
            response_.set(name, value);
        }
        AllowOrigin();
        response_.keep_alive(keep);
        response_.body() = std::move(reply.body);
        // Takes Content-Length from the body, so it has to follow the body and precede the
        // clearing for HEAD.
        response_.prepare_payload();
        if (head_) {
            response_.body().clear();  // the length stays that of the GET answer
            if (!reply.lengthKnown) {
                response_.erase(http::field::content_length);
            }
        }
        // The write gets the same time as a head: a client that does not take its answer is
        // disconnected instead of holding the session.
        stream_.expires_after(Limits().headDeadline);
        http::async_write(stream_, response_,
                          [self = shared_from_this(), keep](beast::error_code error, std::size_t) {
                              self->busy_ = false;
                              self->head_ = false;
                              self->keepAlive_ = false;
                              if (error || !keep || self->server_.Stopping()) {
                                  return self->Close();
                              }
                              self->WaitForRequest();
                          });
    }

    // Lets the page that sent the request read the answer, refusals included (their reason is
    // for the page too), when its origin is allowed.
    void AllowOrigin() {
        const auto& allowed = Limits().allowedOrigins;
        if (origin_.empty() || allowed.empty()) {
            return;
        }
        // With "*" the answer is the same for any origin, so it needs no Vary header.
        if (allowed.contains("*")) {
            response_.set(http::field::access_control_allow_origin, "*");
        } else if (allowed.contains(origin_)) {
            response_.set(http::field::access_control_allow_origin, origin_);
            response_.set(http::field::vary, "Origin");  // caches keep one answer per origin
        }
    }

    void LogRefusal(const HttpReply& reply) const {
        std::string line = std::to_string(reply.status);
        if (!method_.empty()) {
            line += " " + Clipped(method_, LOGGED_METHOD_BYTES);
        }
        line += " address=" + requestClient_;
        if (!reply.device.empty()) {
            line += " ime=\"" + Clipped(reply.device, LOGGED_DEVICE_BYTES) + "\"";
        }
        if (!target_.empty()) {
            line += " target=\"" + Clipped(target_, LOGGED_TARGET_BYTES) + "\"";
        }
        LogLine(line + ": " + reply.reason);
    }

    // May run twice, as closing aborts a pending read whose callback closes again; the errors are
    // therefore ignored.
    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    HttpServer& server_;
    std::string client_;         // the peer
    std::string requestClient_;  // who the request is from (a trusted proxy forwards for)
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    http::response<http::string_body> response_;
    std::string method_;
    std::string target_;
    std::string origin_;  // a GET's or HEAD's Origin: the page that sent it
    bool head_ = false;
    bool keepAlive_ = false;
    bool busy_ = false;  // a whole request was read and its answer is not yet written
};

// At least one loop is made, even for `threads` of 0. The work guards keep a loop's run() from
// returning while it has no connections yet; Stop() releases them.
HttpServer::HttpServer(HttpLimits limits, int threads, HttpHandler handler)
    : limits_(limits),
      handler_(std::move(handler)),
      loops_(MakeLoops(std::max(1, threads))),
      acceptor_(*loops_.front()),
      acceptRetry_(*loops_.front()) {
    for (auto& loop : loops_) {
        running_.push_back(net::make_work_guard(*loop));
    }
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& address, int port) {
    beast::error_code error;
    const tcp::endpoint endpoint(net::ip::make_address(address, error),
                                 static_cast<unsigned short>(port));
    if (error) {
        return -1;
    }
    acceptor_.open(endpoint.protocol(), error);
    if (!error) {
        acceptor_.set_option(net::socket_base::reuse_address(true), error);
        acceptor_.bind(endpoint, error);
    }
    if (!error) {
        acceptor_.listen(net::socket_base::max_listen_connections, error);
    }
    // Closed on failure so that a later Bind can open the acceptor afresh.
    if (error) {
        acceptor_.close(error);
        return -1;
    }
    return acceptor_.local_endpoint().port();
}

// The first Accept is posted, not called, so that the acceptor is used on the first loop alone.
// The calling thread runs that loop, so N loops take N - 1 extra threads.
void HttpServer::Run() {
    net::post(*loops_.front(), [this] { Accept(); });
    std::vector<std::thread> others;
    for (std::size_t i = 1; i < loops_.size(); ++i) {
        others.emplace_back([this, i] { loops_[i]->run(); });
    }
    loops_.front()->run();
    for (auto& thread : others) {
        thread.join();
    }
}

// stopping_ is set before the sessions are gathered: one that registers too late for the list
// finds the flag in Start().
void HttpServer::Stop() {
    stopping_ = true;
    net::post(*loops_.front(), [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
        acceptRetry_.cancel();
        // Each loop ends once its connections are done.
        for (auto& running : running_) {
            running.reset();
        }
    });
    // Taken out of the lock first: the last reference to a session may go here, and its
    // destructor takes the lock.
    std::vector<std::shared_ptr<HttpSession>> open;
    {
        std::lock_guard lock(sessionsMutex_);
        for (const auto& [raw, weak] : sessions_) {
            if (auto session = weak.lock()) {
                open.push_back(std::move(session));
            }
        }
    }
    for (auto& session : open) {
        net::post(session->Executor(), [session] { session->StopIfIdle(); });
    }
}

// Keeps one accept pending at a time and calls itself again after each. Loops are taken in turn,
// with three of them 0, 1, 2, 0, and the new socket is bound to the chosen loop.
void HttpServer::Accept() {
    if (stopping_ || !acceptor_.is_open()) {
        return;
    }
    auto& loop = *loops_[nextLoop_];
    nextLoop_ = (nextLoop_ + 1) % loops_.size();
    acceptor_.async_accept(loop, [this](beast::error_code error, tcp::socket socket) {
        if (error == net::error::operation_aborted || stopping_) {
            return;
        }
        if (error) {
            // Out of file descriptors, mostly: wait a little instead of spinning.
            LogLine("accept failed: " + error.message());
            acceptRetry_.expires_after(ACCEPT_RETRY);
            // Cancelling the timer also lands here; Accept then returns because stopping_ is set.
            acceptRetry_.async_wait([this](beast::error_code) { Accept(); });
            return;
        }
        // The lock is released before Opened, which takes it again. Sessions are added on this
        // loop alone, so the count cannot grow between the check and Opened.
        std::size_t open = 0;
        {
            std::lock_guard lock(sessionsMutex_);
            open = sessions_.size();
        }
        if (open >= limits_.maxConnections) {
            beast::error_code ignored;
            socket.close(ignored);
            RefuseOverLimit();
        } else {
            auto session = std::make_shared<HttpSession>(std::move(socket), *this);
            Opened(session);
            session->Start();
        }
        Accept();
    });
}

void HttpServer::RefuseOverLimit() {
    // On the first loop. One line a second at most: a flood must not flood the log.
    ++refusedSinceLog_;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastOverLimitLog_ >= OVER_LIMIT_LOG_EVERY) {
        LogLine("refused " + std::to_string(refusedSinceLog_) + " connection(s) at accept: " +
                std::to_string(limits_.maxConnections) + " open, the most allowed");
        refusedSinceLog_ = 0;
        lastOverLimitLog_ = now;
    }
}

// A weak reference, so that the map does not keep a finished session alive.
void HttpServer::Opened(const std::shared_ptr<HttpSession>& session) {
    std::lock_guard lock(sessionsMutex_);
    sessions_.emplace(session.get(), session);
}

void HttpServer::Closed(HttpSession* session) {
    std::lock_guard lock(sessionsMutex_);
    sessions_.erase(session);
}

}  // namespace scores
