#pragma once
// Internal to engine/net: the requests in flight, moved by what the platform has (libcurl's
// multi interface on the desktop, CurlTransfers.cpp; the browser's fetch on the web,
// FetchTransfers.cpp; the build links one). Http.cpp queues and delivers what they finish.
// Main thread only.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/net/Http.h"

namespace engine {

struct TransferLimits {
    std::chrono::milliseconds total;    // the whole transfer
    std::chrono::milliseconds connect;  // up to the connection being made
    std::size_t maxBody;                // bytes of answer body kept; a larger answer fails
};

// A finished request: the exchange with its response (or error), and whom to deliver it to.
using TransferDone = std::function<void(HttpExchange exchange, HttpCallback callback)>;

class Transfers {
public:
    Transfers();
    ~Transfers();
    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;

    // Starts `request`. One that cannot start (no network library, a refused handle) is handed
    // to `done` at once, with its reason.
    void Start(HttpExchange request, HttpCallback callback, TransferLimits limits,
               const TransferDone& done);
    // Moves every transfer on without blocking; hands each one that finished to `done`.
    void Advance(const TransferDone& done);
    // Drops every transfer in flight; none reaches `done`.
    void CancelAll();
    std::size_t Running() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
