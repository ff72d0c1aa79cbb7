#pragma once
// The frame loops of the game: real time in a window, fixed steps offscreen.

#include <chrono>
#include <memory>
#include <optional>

#include "engine/backends/Backend.h"
#include "engine/input/InputScript.h"

// Each real-time frame lasts the real time since the one before, at most kMaxFrameSeconds, so a
// stall (a dragged window, a page in the background) does not jump the game ahead.
inline constexpr double kMaxFrameSeconds = 0.1;

// The length of each real-time frame, as above; the first is one frame period long.
class FrameTimer {
public:
    FrameTimer();
    double Next();  // seconds since the last call, at most kMaxFrameSeconds
    // How long a frame lasts at Time::targetFrameRate (60 when unset).
    static std::chrono::steady_clock::duration Period();

private:
    std::chrono::steady_clock::time_point last_;
};

// Runs frames of the real time that passed (FrameTimer), paced to Time::targetFrameRate,
// until the platform quits or `seconds` have passed. With a script, its touches and keys
// replace the mouse's until it ends.
void RunInWindow(engine::Backend& backend, std::optional<double> seconds,
                 engine::InputScript* script);

#ifdef __EMSCRIPTEN__
// Runs frames as RunInWindow does: the first at once, then one at each of the page's animation
// frames from when the caller has returned to the page (a page must not block), each followed
// by work between frames (engine::SpareTime) within an allowance; keeps the backend to the end.
// A quit of the game suspends it (it saves) and stops the frames.
void RunInPage(std::unique_ptr<engine::Backend> backend);
#endif

// Runs round(seconds * 60) frames of exactly 1/60 s (at least one), or until the platform quits.
// With a script, its touches and keys are the frames' input.
inline constexpr double kOffscreenStep = 1.0 / 60;
void RunOffscreen(engine::Backend& backend, double seconds, engine::InputScript* script);
