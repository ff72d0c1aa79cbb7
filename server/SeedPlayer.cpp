#include <cstdio>

#include "server/ScoreStore.h"

namespace scores {

SeedPlayer MakeSeedPlayer(int64_t index) {
    char device[32];
    std::snprintf(device, sizeof device, "seed-%09lld", static_cast<long long>(index));
    // A fixed multiplicative hash spreads the scores without a random source, so two seedings
    // of the same size hold the same table.
    const uint64_t mixed = static_cast<uint64_t>(index + 1) * 0x9E3779B97F4A7C15ULL;
    const auto score = static_cast<int32_t>((mixed >> 33) % 1'000'000);
    return {device, "Seed" + std::to_string(index % 100000), score};
}

}  // namespace scores
