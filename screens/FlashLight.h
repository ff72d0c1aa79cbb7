#pragma once
// A light that sweeps diagonally across the board every 15 s, the first time 4 s after the
// scene starts. While it moves, the occupied cells' masks are on, so it shines only on them.
// The sweep is a tween in game time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class FlashLight : public engine::Behaviour<FlashLight> {
public:
    engine::Ref<engine::Transform> mTransform;  // the light

    void Awake() override;
    void Start() override;  // the sweeps begin

    // One sweep from the top left to the bottom right.
    void Sweep();
};
