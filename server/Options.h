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
    int threads = 32;  // each open keep-alive connection holds one while it lasts
    int ratePerMinute = 60;
    std::set<std::string> games;
    int64_t seedPlayers = 0;
};

extern const char* const USAGE;

// The options, or the reason they cannot be used.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& arguments);

}  // namespace scores
