#pragma once
// A real HTTP server on 127.0.0.1 for tests that talk to network peers (score server, event
// servers, ...). Add routes, Start(), point the code under test at Url(...), then read what
// arrived with Requests(). Every GET and POST is recorded, routed or not (unrouted: 404).

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Http.h"

struct RecordedRequest {
    std::string method;
    std::string path;          // decoded, without the query
    engine::HttpFields query;  // decoded, in the order sent
    std::string contentType;
    std::string body;         // as sent
    engine::HttpFields form;  // decoded body of a URL-encoded form, in the order sent
};

class TestHttpServer {
public:
    using Handler = httplib::Server::Handler;

    TestHttpServer();
    ~TestHttpServer();  // Stop()
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Routes take httplib's regex patterns and must be added before Start().
    TestHttpServer& Get(const std::string& pattern, Handler handler);
    TestHttpServer& Post(const std::string& pattern, Handler handler);
    // Answers GET and POST with status and body (text/plain).
    TestHttpServer& Reply(const std::string& pattern, int status, const std::string& body);
    // GET and POST get no answer at all until the server stops: a peer that never answers.
    TestHttpServer& Silence(const std::string& pattern);

    // Binds a free port on 127.0.0.1 and returns once the server accepts requests.
    void Start();
    // Lets silenced requests go, stops listening and joins the server thread. Idempotent.
    void Stop();

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(const std::string& path = "") const;

    // Every request handled so far, in arrival order; safe while the server runs.
    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;

private:
    Handler Recording(Handler handler);

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> listenEnded_ = false;
    mutable std::mutex mutex_;
    std::condition_variable stopping_changed_;
    bool stopping_ = false;
    std::vector<RecordedRequest> requests_;
};

// "a=1&b=x%20y" -> {{"a", "1"}, {"b", "x y"}}, in order; '+' reads as a space.
engine::HttpFields DecodeForm(const std::string& encoded);

// Polls engine::Http, sleeping a little between polls, until nothing is pending or limit has
// passed. The limit only keeps a broken test from hanging. Returns whether all was delivered.
bool PollHttpUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(30));
