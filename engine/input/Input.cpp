/*
 * Keeps one process-wide set of touches and keys, which each SetFrame call replaces whole,
 * carrying nothing over.
 */
#include "engine/input/Input.h"

namespace engine {

Input::Values& Input::State() {
    static Values values;
    return values;
}

void Input::SetFrame(std::vector<Touch> touches, std::set<KeyCode> keysDown,
                     std::set<KeyCode> keysHeld) {
    State() = {std::move(touches), std::move(keysDown), std::move(keysHeld)};
}

}  // namespace engine
