/*
 * Answers the score path and the health check over HTTP, turning a score request into one call on
 * the store and its result into JSON. A pre-routing handler first refuses what no route should
 * see. HandleScore then asks the address limiter, reads the parameters, asks the device limiter
 * and submits; the first refusal ends the request. Bind() must succeed before Listen(), which
 * blocks its thread, so Stop() is called from another one.
 */
#include "server/ScoreService.h"

#include <chrono>
#include <thread>
#include <variant>

#include "server/Answer.h"
#include "server/ServerLog.h"

namespace scores {

namespace {

constexpr const char* JSON = "application/json";

// Gives the response a body, which makes the error handler set in the constructor leave it alone.
void Refuse(httplib::Response& response, int status, const std::string& reason) {
    response.status = status;
    response.set_content(ErrorJson(reason), JSON);
}

}  // namespace

ScoreService::ScoreService(ScoreStore& store, std::set<std::string> games, int ratePerMinute,
                           int threads)
    : store_(store),
      games_(std::move(games)),
      perDevice_(ratePerMinute),
      perAddress_(ratePerMinute) {
    // httplib owns and deletes the pool made here. The lambda runs later, when listening starts,
    // so it holds its own copy of threads.
    server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_max_count(10000);
    // An idle kept-alive connection holds its worker, and a graceful stop, this long.
    server_.set_keep_alive_timeout(1);
    server_.set_payload_max_length(0);  // no request of ours has a body
    server_.set_pre_routing_handler(
        [](const httplib::Request& request, httplib::Response& response) {
            // Refused before a body is read: a request that promises one and never sends it
            // would hold a worker until the read times out.
            if (request.method != "GET" && request.method != "HEAD") {
                // The body may still follow on this connection, so the client is told not to reuse
                // it.
                response.set_header("Connection", "close");
                Refuse(response, 405, "method not allowed");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (request.target.size() > ServiceLimits::MAX_TARGET_BYTES) {
                Refuse(response, 414, "request line too long");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (request.headers.size() > ServiceLimits::MAX_HEADERS) {
                Refuse(response, 431, "too many headers");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    server_.Get(ServiceLimits::SCORE_PATH,
                [this](const httplib::Request& request, httplib::Response& response) {
                    HandleScore(request, response);
                });
    server_.Get("/healthz", [this](const httplib::Request&, httplib::Response& response) {
        const bool healthy = store_.Healthy();
        response.status = healthy ? 200 : 503;
        response.set_content(healthy ? R"({"status":"ok"})" : R"({"status":"store down"})", JSON);
    });
    // httplib also calls this for the refusals above, whose body is already set. Errors without a
    // body, such as an unknown path, get one here; the status stays as it was.
    server_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) {
            response.set_content(ErrorJson(response.status == 404 ? "not found" : "bad request"),
                                 JSON);
        }
    });
}

int ScoreService::Bind(const std::string& address, int port) {
    // bind_to_any_port itself gives the chosen port or -1; bind_to_port gives only a bool, which
    // is turned into the same form.
    if (port == 0) {
        return server_.bind_to_any_port(address);
    }
    return server_.bind_to_port(address, port) ? port : -1;
}

bool ScoreService::Listen() {
    listenStarted_ = true;
    if (stopRequested_) {
        return true;
    }
    const bool served = server_.listen_after_bind();
    listenEnded_ = true;
    return served;
}

void ScoreService::Stop() {
    stopRequested_ = true;
    // httplib ignores stop() until its accept loop runs, and must be told only once.
    while (listenStarted_ && !listenEnded_) {
        if (server_.is_running()) {
            server_.stop();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The address is asked first, so malformed requests pass its limiter too. The device can be asked
// only after parsing, when its id is known to be well formed.
void ScoreService::HandleScore(const httplib::Request& request, httplib::Response& response) {
    if (!perAddress_.Allow(request.remote_addr)) {
        LogLine("429 address=" + Escaped(request.remote_addr));
        response.set_header("Retry-After", "60");
        return Refuse(response, 429, "too many requests");
    }
    auto read = ReadSubmission(request.params, games_);
    if (const auto* rejection = std::get_if<Rejection>(&read)) {
        // The raw value is looked up again for the log. It may be missing or break the rules for
        // an id, hence the fallback and Escaped.
        const auto device = request.params.find("ime");
        LogLine("400 address=" + Escaped(request.remote_addr) + " ime=\"" +
                Escaped(device == request.params.end() ? "" : device->second) +
                "\": " + rejection->reason);
        return Refuse(response, 400, rejection->reason);
    }
    const auto& submission = std::get<Submission>(read);
    if (!perDevice_.Allow(submission.device)) {
        LogLine("429 ime=\"" + Escaped(submission.device) + "\"");
        response.set_header("Retry-After", "60");
        return Refuse(response, 429, "too many requests");
    }
    try {
        // Submit runs before any content is set, so a StoreError leaves the response untouched for
        // the 503. The error's text goes to the log, not to the client.
        response.set_content(AnswerJson(store_.Submit(submission)), JSON);
    } catch (const StoreError& error) {
        LogLine(std::string("503 store: ") + error.what());
        Refuse(response, 503, "store unavailable");
    }
}

}  // namespace scores
