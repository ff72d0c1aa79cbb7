#include "engine/input/Input.h"

namespace engine {

Input::Values& Input::State() {
    static Values values;
    return values;
}

void Input::SetFrame(std::vector<Touch> touches, std::set<KeyCode> keysDown,
                     std::set<KeyCode> keysHeld) {
    const bool held = State().gameInputHeld;
    State() = {std::move(touches), std::move(keysDown), std::move(keysHeld), held};
    if (held) {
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

void Input::HoldGameInput(bool held) {
    State().gameInputHeld = held;
    if (held) {
        TakeFrame();
    }
}

}  // namespace engine
