#include "app/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/SpareTime.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

using Clock = std::chrono::steady_clock;

FrameTimer::FrameTimer() : last_(Clock::now() - Period()) {}

Clock::duration FrameTimer::Period() {
    const int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

double FrameTimer::Next() {
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::min(elapsed, kMaxFrameSeconds);
}

void RunInWindow(engine::Backend& backend, std::optional<double> seconds,
                 engine::InputScript* script) {
    backend.SetScript(script);
    const Clock::time_point start = Clock::now();
    FrameTimer timer;
    while (!engine::Platform().QuitRequested()) {
        backend.PumpEvents();
        if (engine::Platform().QuitRequested()) {
            break;
        }
        const Clock::time_point frameStart = Clock::now();
        backend.Frame(timer.Next());
        if (seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *seconds) {
            break;
        }
        std::this_thread::sleep_until(frameStart + FrameTimer::Period());
    }
    backend.SetScript(nullptr);
}

#ifdef __EMSCRIPTEN__
namespace {

// Of a 60 fps frame's 16.7 ms: the page's own frame work, then pictures and sounds made ahead
// (engine::SpareTime) until this much has passed since the frame began, leaving the browser time
// to composite.
constexpr std::chrono::milliseconds kFrameAllowance{4};

struct PageLoop {
    std::unique_ptr<engine::Backend> backend;
    FrameTimer timer;
};

void PageFrame(void* running) {
    const Clock::time_point frameStart = Clock::now();
    PageLoop& loop = *static_cast<PageLoop*>(running);
    loop.backend->PumpEvents();
    if (engine::Platform().QuitRequested()) {
        engine::Log::Info("page: the game quit; its frames stop");
        loop.backend->Suspend();
        emscripten_cancel_main_loop();
        return;
    }
    loop.backend->Frame(loop.timer.Next());
    engine::SpareTime::Run(frameStart, kFrameAllowance);
}

}  // namespace

void RunInPage(std::unique_ptr<engine::Backend> backend) {
    static PageLoop loop;  // the page's, to its end
    loop.backend = std::move(backend);
    loop.timer = FrameTimer();
    // The first frame now, on the start's own time, rather than an animation frame later: the
    // page shows it as soon as the start returns, and no animation frame carries the first
    // drawing of the screen's pictures.
    loop.backend->PumpEvents();
    loop.backend->Frame(loop.timer.Next());
    emscripten_set_main_loop_arg(PageFrame, &loop, 0, false);
}
#endif

void RunOffscreen(engine::Backend& backend, double seconds, engine::InputScript* script) {
    backend.SetScript(script);
    const long frames = std::max(1L, std::lround(seconds / kOffscreenStep));
    for (long i = 0; i < frames && !engine::Platform().QuitRequested(); ++i) {
        backend.PumpEvents();
        backend.Frame(kOffscreenStep, i + 1 == frames);  // nobody sees the frames before the last
    }
    backend.SetScript(nullptr);
}
