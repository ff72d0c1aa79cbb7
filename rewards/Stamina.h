#pragma once
// The stamina rules, apart from any scene: a counter up to 100 that gains a point every 30
// minutes of running time, the label of the time left until it is full, and what a change does
// (reaching 0 runs out).

#include <cstdint>
#include <string>

namespace Stamina {

constexpr int32_t kFull = 100;
constexpr float kSecondsPerPoint = 1800;  // running time, scaled
constexpr int32_t kVideoReward = 100;

struct Tick {
    int32_t stamina;  // after the frame (one point more when a point was earned)
    float secondsTowardPoint;
    std::string label;  // the time until full; empty when it already was full
};

// One frame of `delta` running seconds for `stamina` with `secondsTowardPoint` already run.
Tick Advance(int32_t stamina, float secondsTowardPoint, float delta);

struct Change {
    int32_t value;   // stamina plus the change, as the bar shows it
    int32_t stored;  // what is kept: never below 0
    bool runsOut;    // it reached 0 or less: the out-of-stamina panel opens
};

Change Add(int32_t stamina, int32_t delta);

// The label for `seconds` left: whole hours, minutes and seconds, two digits each at least
// (50 hours read 50:00:00), from the time rounded to whole milliseconds.
std::string FormatTimeLeft(double seconds);

}  // namespace Stamina
