#pragma once
// The device's calendar clock, as the player's own clock shows it (local time). The headless
// backend replaces its source so that it follows the fixed-step clock and tests stay exact.

#include <functional>

namespace engine {

class WallClock {
public:
    // Seconds since 1970-01-01 00:00 UTC, with a fraction.
    static double UnixSeconds();
    // Local clock seconds from year-month-day 00:00 to now, both read on the local clock (so a
    // daylight-saving change moves the result as it moves the clock on the wall).
    static double LocalSecondsSince(int year, int month, int day);
    // nullptr: the system clock.
    static void SetSource(std::function<double()> unixSeconds);
};

}  // namespace engine
