/*
 * Spreads the keys over shards by hash, each with its own mutex, so callers on different shards do
 * not wait for each other. No timer runs: a bucket is brought up to date from the elapsed time
 * when its key is asked for.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <functional>

namespace scores {

RateLimiter::RateLimiter(int perMinute) : capacity_(perMinute), perSecond_(perMinute / 60.0) {}

double RateLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - bucket.refilled).count();
    return std::min(capacity_, bucket.tokens + seconds * perSecond_);
}

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
    if (capacity_ <= 0) {
        return true;
    }
    Shard& shard = shards_[std::hash<std::string>{}(key) % SHARDS];
    std::lock_guard lock(shard.mutex);
    if (shard.buckets.size() >= KEYS_BEFORE_PRUNE) {
        // A full bucket is the same as no bucket: forgetting those keeps memory bounded.
        std::erase_if(shard.buckets,
                      [&](const auto& item) { return Refilled(item.second, now) >= capacity_; });
    }
    auto [item, added] = shard.buckets.try_emplace(key, Bucket{capacity_, now});
    Bucket& bucket = item->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.refilled = now;
    // At 60 a minute, an emptied bucket holds 0.5 after half a second and is refused; a refusal
    // costs nothing, so half a second later it passes.
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

}  // namespace scores
