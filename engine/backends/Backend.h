#pragma once
// What the frame loops in app/ drive, whichever backend runs the game: the SDL window (or its
// offscreen renderer), the headless test backend, or the browser page.
//
//   backend.PumpEvents();           // input and window events for the next frame
//   backend.Frame(1.0 / 60);        // one engine frame of that many seconds
//   backend.Suspend();              // the app stops or is put away: the game saves
//   backend.SaveScreenshot("a.png");

#include <string>

#include "engine/input/InputScript.h"

namespace engine {

class Backend {
public:
    virtual ~Backend() = default;

    // Takes what happened since the last call (input, window and application events); input
    // reaches the game in the next Frame.
    virtual void PumpEvents() = 0;
    // One engine frame of `seconds`, drawn when `draw` (and the backend draws at all).
    virtual void Frame(double seconds, bool draw = true) = 0;
    // Writes the scene as it is now to a PNG; false, logged, when it cannot.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    // What a phone delivers before it stops or hides an app: the pause event unless paused
    // already, so the game saves what it saves there. No frame runs until Resume.
    virtual void Suspend() = 0;
    // Back from Suspend: the pause ends (unless it had not begun).
    virtual void Resume() = 0;
    // From now on the frames' input comes from the script (replays); nullptr ends that. The
    // script must outlive its use.
    virtual void SetScript(InputScript* script) = 0;
};

}  // namespace engine
