#pragma once
// What the score server answers: the score request, the health check, input rules and rate
// limits in front of a store. It runs on the HTTP server's I/O threads and never blocks: the
// store answers later, on its own threads.

#include <set>
#include <string>

#include "server/HttpServer.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"

namespace scores {

struct ServiceLimits {
    static constexpr const char* SCORE_PATH = "/d2s/d2sinapp/public/get_send_score";
    static constexpr const char* HEALTH_PATH = "/healthz";
    static constexpr const char* RETRY_AFTER_SECONDS = "60";
};

class ScoreService {
public:
    // `ratePerMinute` per device id and per client address, counted here unless the store
    // counts it itself (shared by every server on it).
    ScoreService(ScoreStore& store, std::set<std::string> games, int ratePerMinute);

    void Handle(const HttpRequest& request, HttpRespond respond);

private:
    void HandleScore(const HttpRequest& request, const QueryParams& params, HttpRespond respond);
    void HandleHealth(const HttpRequest& request, HttpRespond respond);

    ScoreStore& store_;
    std::set<std::string> games_;
    RateLimiter perDevice_;
    RateLimiter perAddress_;
};

}  // namespace scores
