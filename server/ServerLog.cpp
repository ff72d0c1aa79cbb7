#include "server/ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace scores {

void LogLine(const std::string& text) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // One fprintf per line: lines of different threads do not interleave.
    std::fprintf(stderr, "%s tessera-scores: %s\n", stamp, text.c_str());
}

}  // namespace scores
