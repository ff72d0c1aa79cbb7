#pragma once
// Asynchronous HTTP GET and URL-encoded form POST over one process-wide client, without
// threads. Transfers advance, and completions are delivered, only inside Http::Poll(), which
// the frame loop calls once a frame on the main thread. Main thread only: no locks inside.
// Every request has a timeout, so a peer that never answers cannot hold the game.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    long status = 0;    // HTTP status code; 0 when no answer arrived
    std::string body;   // the answer's body; empty when no answer arrived
    std::string error;  // why no answer arrived (refused, timed out, ...); empty otherwise
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// One finished request, as the traffic observer sees it.
struct HttpExchange {
    std::string method;       // "GET" or "POST"
    std::string url;          // as requested, query included
    std::string requestBody;  // the encoded form of a POST; empty for a GET
    HttpResponse response;
};

using HttpFields = std::vector<std::pair<std::string, std::string>>;  // (key, value), in order
using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpObserver = std::function<void(const HttpExchange&)>;

class Http {
public:
    // Whole-transfer limit of one request. Empty: the setting "http_timeout_ms" (10000 by
    // default). Connecting is also limited by "http_connect_timeout_ms" (5000 by default), and
    // an answer body by "http_max_body_bytes" (1 MiB by default; a larger answer fails).
    using Timeout = std::optional<std::chrono::milliseconds>;

    // Starts a GET of url (query included). callback runs once, from a later Poll(), unless
    // CancelAll() runs first. Only http and https URLs are fetched; others fail.
    static void Get(const std::string& url, HttpCallback callback, Timeout timeout = {});
    // Starts a POST of fields as an application/x-www-form-urlencoded body, in their order.
    static void PostForm(const std::string& url, const HttpFields& fields, HttpCallback callback,
                         Timeout timeout = {});

    // "k1=v1&k2=v2", each key and each value percent-encoded on its own; the body PostForm
    // sends, and equally a query string to append to a URL after "?".
    static std::string EncodeForm(const HttpFields& fields);

    // Main thread, once a frame. Advances every transfer without blocking, then delivers the
    // ones that finished: the observer first, then the callback. A callback may start requests
    // (delivered by a later Poll) or call CancelAll (the rest of this Poll's deliveries drop).
    static void Poll();
    // Drops every request not yet delivered; their callbacks and the observer never see them.
    // Used at shutdown and between tests.
    static void CancelAll();
    // Requests started and neither delivered nor cancelled.
    static std::size_t PendingCount();

    // Called once per delivered request, before its callback; an empty observer removes it.
    static void SetObserver(HttpObserver observer);
};

}  // namespace engine
