#pragma once
// One finger's contact in a frame.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels from the bottom-left
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
