/*
 * Wraps an httplib server so that each routed request is decoded and stored before its handler
 * answers. Handlers run on the server's threads while the test reads the records from its own, so
 * mutex_ guards the records and the stopping flag. Start adds the catch-all route, binds, and then
 * listens on a separate thread; Stop releases silenced handlers before it joins that thread.
 * DecodeForm serves both query strings and form bodies.
 */
#include "tests/support/TestHttpServer.h"

#include <stdexcept>

namespace {

// Splitting comes before decoding, so an encoded "%3D" stays part of its key or value. Only the
// first '=' splits: "a=b=c" gives "a" and "b=c", and "flag" gives "flag" with an empty value.
std::pair<std::string, std::string> DecodePair(const std::string& piece) {
    auto equals = piece.find('=');
    std::string key = piece.substr(0, equals);
    std::string value = equals == std::string::npos ? "" : piece.substr(equals + 1);
    return {httplib::detail::decode_url(key, true), httplib::detail::decode_url(value, true)};
}

RecordedRequest Record(const httplib::Request& request) {
    RecordedRequest record{request.method,
                           request.path,
                           {},
                           request.get_header_value("Content-Type"),
                           request.body,
                           {}};
    // The query is parsed from the raw target because httplib's own parameter map would lose the
    // order sent.
    auto question = request.target.find('?');
    if (question != std::string::npos) {
        record.query = DecodeForm(request.target.substr(question + 1));
    }
    if (record.contentType.starts_with("application/x-www-form-urlencoded")) {
        record.form = DecodeForm(request.body);
    }
    return record;
}

}  // namespace

engine::HttpFields DecodeForm(const std::string& encoded) {
    engine::HttpFields fields;
    if (encoded.empty()) {
        return fields;
    }
    for (std::size_t start = 0;;) {
        auto end = encoded.find('&', start);
        // For the last piece `end` is npos, and substr clamps the huge count to the rest of the
        // text. A trailing '&' adds an empty pair: "a=1&" gives {"a", "1"} and {"", ""}.
        fields.push_back(DecodePair(encoded.substr(start, end - start)));
        if (end == std::string::npos) {
            return fields;
        }
        start = end + 1;
    }
}

bool PollHttpUntilIdle(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (engine::Http::PendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        engine::Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TestHttpServer::TestHttpServer() {
    // One request per connection: an idle kept-alive connection would hold Stop() for seconds.
    server_.set_keep_alive_max_count(1);
}

TestHttpServer::~TestHttpServer() {
    Stop();
}

TestHttpServer::Handler TestHttpServer::Recording(Handler handler) {
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex_);
            // Recording first makes a request visible even while its handler is still waiting in
            // Silence. The lock ends before the handler runs because that handler takes the same
            // mutex.
            requests_.push_back(Record(request));
        }
        handler(request, response);
    };
}

TestHttpServer& TestHttpServer::Get(const std::string& pattern, Handler handler) {
    server_.Get(pattern, Recording(std::move(handler)));
    return *this;
}

TestHttpServer& TestHttpServer::Post(const std::string& pattern, Handler handler) {
    server_.Post(pattern, Recording(std::move(handler)));
    return *this;
}

TestHttpServer& TestHttpServer::Reply(const std::string& pattern, int status,
                                      const std::string& body) {
    Handler reply = [status, body](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(body, "text/plain");
    };
    return Get(pattern, reply).Post(pattern, reply);
}

TestHttpServer& TestHttpServer::Silence(const std::string& pattern) {
    Handler wait = [this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        // The wait gives up mutex_ while it sleeps, so other requests can still be recorded and
        // read.
        stopping_changed_.wait(lock, [this] { return stopping_; });
        response.status = 503;
    };
    return Get(pattern, wait).Post(pattern, wait);
}

void TestHttpServer::Start() {
    // httplib takes the first route that matches, in the order added, so the catch-all must come
    // last.
    Reply(".*", 404, "no route");
    // Binding on the caller's thread means the port is known before the server thread starts.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ < 0) {
        throw std::runtime_error("TestHttpServer: cannot bind a port on 127.0.0.1");
    }
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        listenEnded_ = true;
    });
    // stop() before listening has begun is racy, so Start() returns only once it has.
    while (!server_.is_running()) {
        if (listenEnded_) {
            thread_.join();
            throw std::runtime_error("TestHttpServer: listening on 127.0.0.1 failed");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TestHttpServer::Stop() {
    if (!thread_.joinable()) {
        return;
    }
    {
        // Setting the flag under the mutex keeps a handler from missing the notification between
        // its check and its sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopping_changed_.notify_all();
    // The waiting handlers are woken first, since listening ends only after the running handlers
    // have returned.
    server_.stop();
    thread_.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RecordedRequest> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t TestHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}
