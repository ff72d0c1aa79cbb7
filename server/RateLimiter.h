#pragma once
// At most N requests a minute per key (a device id, an address), as token buckets that refill
// continuously: a burst of N, then one every 60/N seconds. Safe from many threads.

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scores {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perMinute 0: no limit.
    explicit RateLimiter(int perMinute);
    // Takes one request from the key's bucket; false when it is empty.
    bool Allow(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point refilled;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
    };
    static constexpr std::size_t SHARDS = 16;
    static constexpr std::size_t KEYS_BEFORE_PRUNE = 1 << 16;  // per shard

    double Refilled(const Bucket& bucket, Clock::time_point now) const;

    double capacity_;
    double perSecond_;
    std::array<Shard, SHARDS> shards_;
};

}  // namespace scores
