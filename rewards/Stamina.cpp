/*
 * Pure arithmetic: both rules return the new state, and the caller stores it.
 */
#include "rewards/Stamina.h"

#include <cmath>
#include <cstdio>

namespace Stamina {

Tick Advance(int32_t stamina, float secondsTowardPoint, float delta) {
    // Progress is dropped at full, so the next point starts from zero.
    if (stamina >= kFull) {
        return {stamina, 0, {}};
    }
    Tick tick{stamina, secondsTowardPoint + delta, {}};
    if (tick.secondsTowardPoint > kSecondsPerPoint) {
        tick.stamina += 1;
        tick.secondsTowardPoint = 0;
    }
    // At 98 points with 600 s run, 2 * 1800 - 600 leaves 3000 s, shown as 00:50:00.
    tick.label = FormatTimeLeft(static_cast<double>(kFull - tick.stamina) * kSecondsPerPoint -
                                tick.secondsTowardPoint);
    return tick;
}

Change Add(int32_t stamina, int32_t delta) {
    const int32_t value = stamina + delta;
    // 5 with a change of -8 gives value -3 and stored 0.
    return {value, value <= 0 ? 0 : value, value <= 0};
}

std::string FormatTimeLeft(double seconds) {
    const long long millis = std::llround(seconds * 1000);
    const long long whole = (millis < 0 ? 0 : millis) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return text;
}

}  // namespace Stamina
