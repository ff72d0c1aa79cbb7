#pragma once
// The timed variant's tick sound, apart from any scene: above 10 seconds left every tick ticks;
// at exactly 10 the countdown sound starts; below it plays every fourth tick.

#include <cstdint>

namespace TimedWarning {

constexpr float kWarningFrom = 10;    // seconds left
constexpr int32_t kWarningEvery = 4;  // ticks between warnings below kWarningFrom

struct Tick {
    const char* sound;       // the clip to play, or nullptr
    int32_t ticksSinceWarn;  // the counter after this tick
};

// The tick that left `timeLeft` seconds, `ticksSinceWarn` ticks after the last warning.
constexpr Tick AfterTick(float timeLeft, int32_t ticksSinceWarn) {
    if (timeLeft > kWarningFrom) {
        return {"ReliveCountdown", ticksSinceWarn};
    }
    if (timeLeft == kWarningFrom || ticksSinceWarn == kWarningEvery - 1) {
        return {"Countdown", 0};
    }
    return {nullptr, ticksSinceWarn + 1};
}

}  // namespace TimedWarning
