#pragma once
// The command line of tessera-scores.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace scores {

struct Options {
    int port = -1;  // 0: any free port (the chosen one is printed)
    std::string bind = "127.0.0.1";
    std::string db = "tessera-scores.db";
    std::optional<std::string> redisHost;  // set: Redis instead of SQLite
    int redisPort = 6379;
    int threads = 0;  // I/O threads; 0: one per core
    int ratePerMinute = 60;
    int headTimeoutSeconds = 5;            // first byte to the end of a request's head
    int idleTimeoutSeconds = 30;           // an open connection with no request under way
    int maxConnections = 16384;            // beyond: closed at accept
    int redisConnections = 16;             // threads and connections of the Redis store
    std::set<std::string> trustedProxies;  // whose X-Forwarded-For names the client
    std::set<std::string> allowedOrigins;  // web pages that may read the answers; "*": any
    std::set<std::string> games;
    int64_t seedPlayers = 0;
};

extern const char* const USAGE;

// The options, or the reason they cannot be used.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& arguments);

}  // namespace scores
