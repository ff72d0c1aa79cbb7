#pragma once
// A decorative rocket launched by a collected item: it flies off the board in one of four
// directions and is destroyed when it leaves. The move check after the placement waits for the
// last rocket in flight (PoolsRocket).

#include <cstdint>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class RocketFly : public engine::Behaviour<RocketFly> {
public:
    SessionRef session;  // the game of this scene, handed by its builder
    static constexpr int32_t kUp = 0, kLeft = 1, kDown = 2, kRight = 3;  // values of ZRocket

    engine::Ref<engine::Transform> mTransform;  // its own transform
    int32_t IRocket = 0;                        // the cell it started from
    int32_t JRocket = 0;
    int32_t ZRocket = kUp;  // its direction

    void Awake() override { mTransform = &transform(); }

    // Puts it at `position` (world), at the cell scale, turned toward direction z.
    void SetTranform(engine::Vec3 position, int i, int j, int32_t z);
    // Flies off the board over `t` seconds, then lands (PoolsRocket::PoolRocketFly).
    void Fly(float t);
};
