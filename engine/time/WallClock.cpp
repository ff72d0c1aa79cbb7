#include "engine/time/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}

}  // namespace

double WallClock::UnixSeconds() {
    if (Source()) {
        return Source()();
    }
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

double WallClock::LocalSecondsSince(int year, int month, int day) {
    const double now = UnixSeconds();
    const double whole = std::floor(now);
    const auto seconds = static_cast<std::time_t>(whole);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The local fields read as if they were UTC: the difference of two such readings is the
    // difference the wall clock shows.
    std::tm start{};
    start.tm_year = year - 1900;
    start.tm_mon = month - 1;
    start.tm_mday = day;
    return static_cast<double>(timegm(&local) - timegm(&start)) + (now - whole);
}

void WallClock::SetSource(std::function<double()> unixSeconds) {
    Source() = std::move(unixSeconds);
}

}  // namespace engine
