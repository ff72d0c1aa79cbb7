#pragma once
// SDL input events to the engine's Input: fingers and the mouse (as touch 0) through a
// TouchTracker, the back key (Escape, Android's back button) and the game's keys, and typing
// into the focused InputField (text, Backspace, Return to finish).
//
// A real touch also arrives as a synthetic mouse event (which == SDL_TOUCH_MOUSEID), and with
// SDL_HINT_MOUSE_TOUCH_EVENTS the mouse also arrives as a synthetic touch (touchId ==
// SDL_MOUSE_TOUCHID): both copies are dropped, so each contact is handled once.

#include <SDL.h>

#include <set>
#include <vector>

#include "engine/backends/sdl/TouchTracker.h"
#include "engine/input/Input.h"

namespace engine {

class SdlInput {
public:
    // `pixelsPerPoint`: the renderer's output pixels per window point (high-DPI screens).
    void Handle(const SDL_Event& event, Vec2 pixelsPerPoint);
    // Sets this frame's touches and keys in Input, and starts or stops SDL text input to match
    // whether an InputField is being edited.
    void ApplyFrame();
    // The same, but the frame's touches and keys are dropped instead (a replay's replace them).
    void DropFrame() { TakeFrame(); }

private:
    struct Frame {
        std::vector<Touch> touches;
        std::set<KeyCode> keysDown;
        std::set<KeyCode> keysHeld;
    };
    Frame TakeFrame();
    void HandleKey(const SDL_KeyboardEvent& key);
    static Vec2 FromWindow(int x, int y, Vec2 pixelsPerPoint);

    TouchTracker touches_;
    std::set<KeyCode> keysDown_;
};

}  // namespace engine
