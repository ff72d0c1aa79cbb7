/*
 * Drives the backend frame by frame, pumping events before each frame. In a window the step is
 * measured and the loop sleeps between frames; offscreen the step is constant and nothing waits.
 * Both loops hand over the script first and take it away at the end.
 */
#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/platform/Platform.h"
#include "engine/time/Time.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::duration FramePeriod() {
    // Read anew for each frame, so a changed target takes effect while running.
    const int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

}  // namespace

void RunInWindow(engine::SdlBackend& backend, std::optional<double> seconds,
                 engine::InputScript* script) {
    backend.SetScript(script);
    const Clock::time_point start = Clock::now();
    // One period back, so the first frame has a normal step instead of almost none.
    Clock::time_point last = start - FramePeriod();
    while (!engine::Platform().QuitRequested()) {
        backend.PumpEvents();
        if (engine::Platform().QuitRequested()) {
            break;
        }
        const Clock::time_point now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // After a stall of 2 s the game moves on by 0.1 s only.
        backend.Frame(std::min(elapsed, kMaxFrameSeconds));
        if (seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *seconds) {
            break;
        }
        // Counted from the frame's start, so the time spent on the frame is part of the period.
        std::this_thread::sleep_until(now + FramePeriod());
    }
    backend.SetScript(nullptr);
}

void RunOffscreen(engine::SdlBackend& backend, double seconds, engine::InputScript* script) {
    backend.SetScript(script);
    // 2.5 s gives 150 frames; 0.001 s rounds to 0 and is raised to 1.
    const long frames = std::max(1L, std::lround(seconds / kOffscreenStep));
    for (long i = 0; i < frames && !engine::Platform().QuitRequested(); ++i) {
        backend.PumpEvents();
        backend.Frame(kOffscreenStep, i + 1 == frames);  // nobody sees the frames before the last
    }
    backend.SetScript(nullptr);
}
