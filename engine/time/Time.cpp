/*
 * Keeps one process-wide set of clock values; each Advance adds the raw and the scaled step to
 * their running totals.
 */
#include "engine/time/Time.h"

namespace engine {

Time::Values& Time::State() {
    static Values values;
    return values;
}

void Time::Advance(double realSeconds) {
    Values& v = State();
    v.unscaledDelta = realSeconds;
    v.delta = realSeconds * v.timeScale;
    v.unscaledTime += v.unscaledDelta;
    v.time += v.delta;
    ++v.frameCount;
}

void Time::Reset() { State() = Values{}; }

}  // namespace engine
