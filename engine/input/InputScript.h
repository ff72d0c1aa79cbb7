#pragma once
// Scripted input for replays: a JSON list of timed events
//   [{"t": 2.5, "phase": "down", "x": 0.4, "y": -4.1},
//    {"t": 2.6, "phase": "move", "x": 0.4, "y": -1.0},
//    {"t": 2.7, "phase": "up",   "x": 0.4, "y": -1.0},
//    {"t": 9.0, "key": "back"},
//    {"t": 9.5, "pause": true},   (the application paused or resumed, as when put away)
//    {"t": 9.8, "screenshot": "shot.png"}]   (the frame of that moment written as a PNG)
// t is seconds of real time since start, x and y world units (through the main camera).
// Touch events are handed out at most one a frame, in order, once their time has come, so a
// down and an up in the same frame still reach the game as two frames.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/HeldTouch.h"
#include "engine/input/Input.h"

namespace engine {

struct ScriptEvent {
    double t = 0;
    std::optional<TouchPhase> phase;  // a touch event
    Vec2 world;
    std::optional<KeyCode> key;  // a key event
    std::optional<bool> pause;   // the application pauses (true) or resumes (false)
    std::string screenshot;      // a PNG of the frame to write
};

class InputScript {
public:
    // Nothing when the text is not such a list; `problem` says why.
    static std::optional<InputScript> Parse(const std::string& text, std::string* problem);
    // The names a key event may give ("back" is the device's back key), in a fixed order.
    static std::vector<std::string> KeyNames();

    // Touches and keys for the frame that starts at real time `now`. A held touch reads as
    // Stationary between events; world points become screen points through the main camera.
    void Step(double now, std::vector<Touch>& touches, std::set<KeyCode>& keys);
    bool Finished() const { return next_ >= events_.size() && !finger_.down(); }
    // The last pause or resume the last Step reached, once.
    std::optional<bool> TakePause() { return std::exchange(pause_, std::nullopt); }
    // The screenshots the Steps reached since the last call, in order, once.
    std::vector<std::string> TakeScreenshots() { return std::exchange(screenshots_, {}); }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    HeldTouch finger_;
    std::optional<bool> pause_;
    std::vector<std::string> screenshots_;
};

// Screen point of a world point through the main camera (the point itself without a camera).
Vec2 WorldToScreenPoint(Vec2 world);

}  // namespace engine
