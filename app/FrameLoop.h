#pragma once
// The frame loops of the game: real time in a window, fixed steps offscreen.

#include <optional>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/input/InputScript.h"

// Runs frames of the real time that passed, each at most kMaxFrameSeconds, paced to
// Time::targetFrameRate (60 when unset), until the platform quits or `seconds` have passed.
// With a script, its touches and keys replace the mouse's until it ends.
inline constexpr double kMaxFrameSeconds = 0.1;
void RunInWindow(engine::SdlBackend& backend, std::optional<double> seconds,
                 engine::InputScript* script);

// Runs round(seconds * 60) frames of exactly 1/60 s (at least one), or until the platform quits.
// With a script, its touches and keys are the frames' input.
inline constexpr double kOffscreenStep = 1.0 / 60;
void RunOffscreen(engine::SdlBackend& backend, double seconds, engine::InputScript* script);
