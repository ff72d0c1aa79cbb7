#pragma once
// One finger over a run of frames, for scripted input: each frame takes at most one new event;
// without one a touch that is down reads as Stationary, and one that ended lifts the frame after.

#include <optional>

#include "engine/input/Input.h"

namespace engine {

class HeldTouch {
public:
    // The touch of this frame, given this frame's event (if any).
    std::optional<Touch> Advance(std::optional<Touch> event) {
        if (held_ && (held_->phase == TouchPhase::Ended || held_->phase == TouchPhase::Canceled)) {
            held_.reset();
        }
        if (event) {
            held_ = event;
        } else if (held_) {
            held_->phase = TouchPhase::Stationary;
        }
        return held_;
    }
    bool down() const { return held_.has_value(); }

private:
    std::optional<Touch> held_;
};

}  // namespace engine
