#pragma once
// Touches and keys of the current frame, set by the backend before the frame runs.
// On desktop the mouse is touch 0 and Escape is the back key (KeyCode::Escape).
// One finger plays (OneFinger): while a finger is down, the touches of others are not seen.

#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/OneFinger.h"
#include "engine/input/Touch.h"

namespace engine {

enum class KeyCode { Escape, T, X, P, E, Space, Return, F11 };

class Input {
public:
    static int touchCount() { return static_cast<int>(State().touches.size()); }
    static Touch GetTouch(int index) { return State().touches.at(index); }
    static bool GetKeyDown(KeyCode key) { return State().keysDown.contains(key); }
    static bool GetKey(KeyCode key) { return State().keysHeld.contains(key); }

    // Backend side: what this frame holds, every finger on the screen.
    static void SetFrame(std::vector<Touch> touches, std::set<KeyCode> keysDown,
                         std::set<KeyCode> keysHeld);
    static void Clear() { State() = {}; }

    // This frame carries no touch and no key but the window's full-screen key (F11): what the
    // game beneath a full-screen advert sees.
    static void TakeFrame();
    // While held, every frame is taken so from the frame of the call on (the moments before a
    // full-screen advert that already belong to it).
    static void HoldGameInput(bool held);

private:
    struct Values {
        std::vector<Touch> touches;
        std::set<KeyCode> keysDown;
        std::set<KeyCode> keysHeld;
        bool gameInputHeld = false;
        OneFinger oneFinger;
    };
    static Values& State();
};

}  // namespace engine
