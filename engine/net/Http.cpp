/*
 * Turns each request into an exchange with its limits and hands it to the transfers, which give it
 * back through one queue function when it ends, well or badly. Finished exchanges wait in a list
 * until a poll passes them to the observer and then to their callback. Because of that list no
 * callback runs inside the call that started its request, even when the start fails at once.
 * Cancelling empties both places and bumps a counter that a delivery loop already under way
 * checks.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Transfers.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

constexpr int kDefaultTimeoutMs = 10000;
constexpr int kDefaultConnectTimeoutMs = 5000;
constexpr int kDefaultMaxBodyBytes = 1024 * 1024;  // the game's answers are small texts

std::chrono::milliseconds PositiveMs(long long value, const char* what, int fallback) {
    if (value > 0) {
        return std::chrono::milliseconds(value);
    }
    // Zero would mean "never time out" to libcurl: exactly the hang the limit is there to stop.
    Log::Warning(std::string("http: ") + what + " must be positive; using " +
                 std::to_string(fallback) + " ms");
    return std::chrono::milliseconds(fallback);
}

TransferLimits LimitsFor(Http::Timeout timeout) {
    // A timeout that is given but not positive falls back to the built-in 10000 ms, not to the
    // setting; the setting is read only when no timeout was given.
    auto total = timeout ? PositiveMs(timeout->count(), "a request timeout", kDefaultTimeoutMs)
                         : PositiveMs(Settings::GetInt("http_timeout_ms", kDefaultTimeoutMs),
                                      "http_timeout_ms", kDefaultTimeoutMs);
    auto connect = PositiveMs(Settings::GetInt("http_connect_timeout_ms", kDefaultConnectTimeoutMs),
                              "http_connect_timeout_ms", kDefaultConnectTimeoutMs);
    const int maxBody = Settings::GetInt("http_max_body_bytes", kDefaultMaxBodyBytes);
    // Connecting is part of the whole, so its limit is cut to the total: 2000 ms in total with
    // 5000 ms to connect gives 2000 for both. The body limit is tested before the cast, since -1
    // would turn into a huge unsigned size.
    return {total, std::min(total, connect),
            static_cast<std::size_t>(maxBody > 0 ? maxBody : kDefaultMaxBodyBytes)};
}

// The query may carry identifiers; logs name the endpoint only.
std::string WithoutQuery(const std::string& url) {
    // Without a '?' find gives npos, and substr then keeps the whole URL.
    return url.substr(0, url.find('?'));
}

// Every byte but the unreserved characters as %XX.
std::string Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // A plain char may be signed; bytes from 0x80 up would then be negative and index outside
        // kHex below.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
            byte == '~') {
            escaped += c;
        } else {
            escaped += '%';
            // High half first: '/' is 0x2F and becomes "%2F"; a space becomes "%20", not '+'.
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

struct Delivery {
    HttpExchange exchange;
    HttpCallback callback;
};

// The process-wide client: the transfers in flight and the answers waiting for the next Poll.
class Client {
public:
    ~Client() { CancelAll(); }

    void Start(HttpExchange request, HttpCallback callback, Http::Timeout timeout) {
        transfers_.Start(std::move(request), std::move(callback), LimitsFor(timeout), queue_);
    }

    void Poll() {
        // Advancing comes first, so a transfer that finishes in this poll is also delivered in it.
        transfers_.Advance(queue_);
        Deliver();
    }

    void CancelAll() {
        transfers_.CancelAll();
        finished_.clear();
        // A batch being delivered has been moved out of finished_, so clearing that list cannot
        // reach it; the changed count tells Deliver to stop.
        ++cancellations_;
    }

    std::size_t PendingCount() const { return transfers_.Running() + finished_.size(); }

    void SetObserver(HttpObserver observer) { observer_ = std::move(observer); }

private:
    void QueueDelivery(HttpExchange exchange, HttpCallback callback) {
        // Only a missing answer is logged here: a 404 has a status and an empty error. The text is
        // read before the exchange is moved away below.
        if (!exchange.response.error.empty()) {
            Log::Warning("http: " + exchange.method + " " + WithoutQuery(exchange.url) +
                         " failed: " + exchange.response.error);
        }
        finished_.push_back({std::move(exchange), std::move(callback)});
    }

    void Deliver() {
        // Requests that callbacks start now are delivered by a later Poll, never this one.
        std::vector<Delivery> batch = std::move(finished_);
        finished_.clear();
        unsigned cancellationsBefore = cancellations_;
        for (Delivery& delivery : batch) {
            // If the first of three callbacks cancels, the second and third are dropped without
            // reaching the observer either.
            if (cancellations_ != cancellationsBefore) {
                return;
            }
            if (observer_) {
                observer_(delivery.exchange);
            }
            if (delivery.callback) {
                delivery.callback(delivery.exchange.response);
            }
        }
    }

    Transfers transfers_;
    std::vector<Delivery> finished_;
    HttpObserver observer_;
    unsigned cancellations_ = 0;
    // What a finished transfer is handed to: made once, not at every start and poll.
    const TransferDone queue_ = [this](HttpExchange exchange, HttpCallback callback) {
        QueueDelivery(std::move(exchange), std::move(callback));
    };
};

Client& TheClient() {
    static Client client;
    return client;
}

}  // namespace

void Http::Get(const std::string& url, HttpCallback callback, Timeout timeout) {
    TheClient().Start({"GET", url, "", {}}, std::move(callback), timeout);
}

void Http::PostForm(const std::string& url, const HttpFields& fields, HttpCallback callback,
                    Timeout timeout) {
    TheClient().Start({"POST", url, EncodeForm(fields), {}}, std::move(callback), timeout);
}

std::string Http::EncodeForm(const HttpFields& fields) {
    std::string encoded;
    for (const auto& [key, value] : fields) {
        // Each pair adds at least '=', so the text is empty only before the first one. The pairs
        // ("a b", "1&2") and ("c", "") give "a%20b=1%262&c=".
        if (!encoded.empty()) {
            encoded += '&';
        }
        encoded += Escape(key) + '=' + Escape(value);
    }
    return encoded;
}

void Http::Poll() {
    TheClient().Poll();
}

void Http::CancelAll() {
    TheClient().CancelAll();
}

std::size_t Http::PendingCount() {
    return TheClient().PendingCount();
}

void Http::SetObserver(HttpObserver observer) {
    TheClient().SetObserver(std::move(observer));
}

}  // namespace engine
