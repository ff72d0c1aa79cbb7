#pragma once
// The board's delayed steps: counted in real time (the game's time scale does not hold them
// back), and run at once, inside the call, when there is no delay to wait for.

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

// `call` after `seconds` of real time, or now when seconds <= 0. With a target, the target's
// destruction cancels a pending call.
inline void RunAfterRealSeconds(float seconds, std::function<void()> call,
                                const engine::Object* target = nullptr) {
    if (seconds <= 0) {
        call();
        return;
    }
    engine::Tween::DelayedCall(seconds, std::move(call), target);
}
