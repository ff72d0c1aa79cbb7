/*
 * Keeps one process-wide set of touches and keys, which SetFrame replaces and the static getters
 * read; TakeFrame strips it down to F11, and does so for each new frame while the hold flag is on.
 */
#include "engine/input/Input.h"

namespace engine {

Input::Values& Input::State() {
    static Values values;
    return values;
}

void Input::SetFrame(std::vector<Touch> touches, std::set<KeyCode> keysDown,
                     std::set<KeyCode> keysHeld) {
    Values& values = State();
    // Filtered before an advert may take the frame: a release under the advert still counts.
    values.touches = values.oneFinger.Filter(touches);
    values.keysDown = std::move(keysDown);
    values.keysHeld = std::move(keysHeld);
    if (values.gameInputHeld) {
        TakeFrame();
    }
}

void Input::TakeFrame() {
    Values& values = State();
    values.touches.clear();
    const auto notWindowKey = [](KeyCode key) { return key != KeyCode::F11; };
    std::erase_if(values.keysDown, notWindowKey);
    std::erase_if(values.keysHeld, notWindowKey);
}

// Turning the hold on strips the stored frame too; turning it off brings nothing back until the
// next SetFrame.
void Input::HoldGameInput(bool held) {
    State().gameInputHeld = held;
    if (held) {
        TakeFrame();
    }
}

}  // namespace engine
