#pragma once
// The HTTP face of the score server: the score request, the health check, input rules and rate
// limits in front of a store.

#include <httplib.h>

#include <atomic>
#include <set>
#include <string>

#include "server/RateLimiter.h"
#include "server/ScoreStore.h"

namespace scores {

struct ServiceLimits {
    static constexpr std::size_t MAX_TARGET_BYTES = 2048;  // request path and query
    static constexpr std::size_t MAX_HEADERS = 64;
    static constexpr const char* SCORE_PATH = "/d2s/d2sinapp/public/get_send_score";
};

class ScoreService {
public:
    ScoreService(ScoreStore& store, std::set<std::string> games, int ratePerMinute, int threads);

    // Binds (port 0: any free port) and returns the port, or -1.
    int Bind(const std::string& address, int port);
    // Serves until Stop(); requests in flight are finished before it returns.
    bool Listen();
    // Safe from any thread, and before Listen() has started.
    void Stop();

private:
    void HandleScore(const httplib::Request& request, httplib::Response& response);

    ScoreStore& store_;
    std::set<std::string> games_;
    RateLimiter perDevice_;
    RateLimiter perAddress_;
    httplib::Server server_;
    std::atomic<bool> listenStarted_ = false;
    std::atomic<bool> listenEnded_ = false;
    std::atomic<bool> stopRequested_ = false;
};

}  // namespace scores
