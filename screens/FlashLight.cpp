/*
 * Repeats a timed sweep that switches the board's masks on, moves the light, then puts it back and
 * switches the masks off.
 */
#include "screens/FlashLight.h"

#include "board/Cells.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kFirstSweep = 4;  // seconds after the scene starts
// Longer than the 4 s sweep, so one ends well before the next begins.
constexpr float kSweepPeriod = 15;
constexpr float kSweepSeconds = 4;
constexpr engine::Vec3 kStart{-4.72f, 5.48f, -1.1f};
constexpr engine::Vec3 kEnd{4.42f, -3.66f, -1.1f};
}  // namespace

void FlashLight::Awake() {
    if (!mTransform) {
        mTransform = &transform();
    }
}

void FlashLight::Start() {
    InvokeRepeating("Sweep", kFirstSweep, kSweepPeriod, [this] { Sweep(); });
}

void FlashLight::Sweep() {
    if (!mTransform) {
        return;
    }
    if (Cells* board = Cells::instance.get()) {
        board->SetSpriteMask(true);
    }
    // The callback holds the light itself, so it does not depend on this component still existing.
    const engine::Ref<engine::Transform> light = mTransform;
    engine::Tween::Move(*mTransform, kEnd, kSweepSeconds).OnComplete([light] {
        if (light) {
            light->SetPosition(kStart);
        }
        // Looked up again because the board may have changed during the sweep.
        if (Cells* board = Cells::instance.get()) {
            board->SetSpriteMask(false);
        }
    });
}
