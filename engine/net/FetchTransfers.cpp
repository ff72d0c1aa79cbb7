// The requests in flight in the browser: each one a fetch() of the page, with the libcurl
// build's limits (a whole-transfer timeout, an answer body limit checked as the bytes arrive)
// and only http and https URLs. The page's event loop runs them between frames; what finished
// waits here for the next Advance, so answers arrive on the frame loop as on the desktop.
#include <emscripten.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "engine/net/Transfers.h"

namespace {

struct Finished {
    int id;
    long status;
    std::string body;
    std::string error;
};

std::deque<Finished>& FinishedQueue() {
    static std::deque<Finished> queue;
    return queue;
}

}  // namespace

// Called by the page when fetch `id` ended: status 0 and an error text when no answer came.
// `body` and `error` were allocated for us with malloc.
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_fetch_done(int id, int status, char* body, int length,
                                                        char* error) {
    FinishedQueue().push_back({id, status,
                               body ? std::string(body, static_cast<std::size_t>(length)) : "",
                               error ? error : ""});
    std::free(body);
    std::free(error);
}

// clang-format off
EM_JS(void, tessera_fetch_start, (int id, const char* methodText, const char* urlText,
                                  const char* bodyText, int timeoutMs, double maxBody), {
    const fetches = Module.tesseraFetches || (Module.tesseraFetches = new Map());
    const controller = new AbortController();
    fetches.set(id, controller);
    let reason = "";
    const timer = setTimeout(() => {
        reason = "Operation timed out after " + timeoutMs + " milliseconds";
        controller.abort();
    }, timeoutMs);
    const text = (s) => {
        const size = lengthBytesUTF8(s) + 1;
        const p = _malloc(size);
        stringToUTF8(s, p, size);
        return p;
    };
    const finish = (status, bytes, error) => {
        clearTimeout(timer);
        if (!fetches.delete(id)) return;  // cancelled
        let p = 0;
        if (bytes && bytes.length) {
            p = _malloc(bytes.length);
            HEAPU8.set(bytes, p);
        }
        _tessera_fetch_done(id, status, p, bytes ? bytes.length : 0, error ? text(error) : 0);
    };
    const tooLarge = "the answer is larger than " + maxBody + " bytes";
    const init = {method: UTF8ToString(methodText), signal: controller.signal, cache: "no-store",
                  credentials: "omit"};
    if (init.method === "POST") {
        init.body = UTF8ToString(bodyText);
        init.headers = {"Content-Type": "application/x-www-form-urlencoded"};
    }
    fetch(UTF8ToString(urlText), init).then(async (response) => {
        if (Number(response.headers.get("Content-Length")) > maxBody) {
            controller.abort();
            return finish(0, null, tooLarge);
        }
        const reader = response.body.getReader();
        const chunks = [];
        let size = 0;
        for (;;) {
            const {done, value} = await reader.read();
            if (done) break;
            size += value.length;
            if (size > maxBody) {
                controller.abort();
                return finish(0, null, tooLarge);
            }
            chunks.push(value);
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
        }
        finish(response.status, bytes, "");
    }).catch((e) => finish(0, null, reason || ("cannot reach the server: " + e.message)));
});

EM_JS(void, tessera_fetch_abort, (int id), {
    const fetches = Module.tesseraFetches;
    const controller = fetches && fetches.get(id);
    if (controller) {
        fetches.delete(id);
        controller.abort();
    }
});
// clang-format on

namespace engine {

struct Transfers::State {
    struct Request {
        HttpExchange exchange;
        HttpCallback callback;
    };
    int nextId = 1;
    std::map<int, Request> running;
};

Transfers::Transfers() : state_(std::make_unique<State>()) {}

Transfers::~Transfers() {
    CancelAll();
}

void Transfers::Start(HttpExchange request, HttpCallback callback, TransferLimits limits,
                      const TransferDone& done) {
    // Only web URLs, as on the desktop.
    if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
        request.response = HttpResponse{0, "", "only http and https URLs are fetched"};
        done(std::move(request), std::move(callback));
        return;
    }
    const int id = state_->nextId++;
    tessera_fetch_start(id, request.method.c_str(), request.url.c_str(),
                        request.requestBody.c_str(), static_cast<int>(limits.total.count()),
                        static_cast<double>(limits.maxBody));
    state_->running.emplace(id, State::Request{std::move(request), std::move(callback)});
}

void Transfers::Advance(const TransferDone& done) {
    auto& queue = FinishedQueue();
    while (!queue.empty()) {
        Finished finished = std::move(queue.front());
        queue.pop_front();
        auto found = state_->running.find(finished.id);
        if (found == state_->running.end()) {
            continue;  // cancelled while the page finished it
        }
        State::Request request = std::move(found->second);
        state_->running.erase(found);
        // A half-received answer is no answer: callers see status 0 and the reason only.
        request.exchange.response =
            finished.error.empty() ? HttpResponse{finished.status, std::move(finished.body), ""}
                                   : HttpResponse{0, "", std::move(finished.error)};
        done(std::move(request.exchange), std::move(request.callback));
    }
}

void Transfers::CancelAll() {
    for (const auto& [id, request] : state_->running) {
        tessera_fetch_abort(id);
    }
    state_->running.clear();
    FinishedQueue().clear();
}

std::size_t Transfers::Running() const {
    return state_->running.size();
}

}  // namespace engine
