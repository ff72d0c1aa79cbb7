/*
 * Moves a rocket along one axis to a fixed coordinate off the board, then hands it to PoolsRocket
 * for removal. SetTranform must run first, since Fly takes the direction from it.
 */
#include "board/RocketFly.h"

#include "board/PoolsRocket.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kQuarterTurn = 90;
constexpr float kOffBoardY = 7;  // world units from the centre, past every screen edge
constexpr float kOffBoardX = 5;
}  // namespace

void RocketFly::SetTranform(engine::Vec3 position, int i, int j, int32_t z) {
    engine::Transform& own = transform();
    own.SetPosition(position);
    own.localScale = engine::Vec3::One() * session->scaleBlockTypeGame;
    IRocket = i;
    JRocket = j;
    ZRocket = z;
    // Direction 2 (down) gives 180 degrees, direction 1 (left) gives 90.
    own.localRotationZ = kQuarterTurn * static_cast<float>(z);
}

void RocketFly::Fly(float t) {
    engine::Transform& own = transform();
    engine::Tween flight;
    // The target is absolute and the time fixed, so speed depends on the start: in 1 second, a
    // rocket going up from y = 2 covers 5 units, one from y = -3 covers 10.
    switch (ZRocket) {
        case kUp:
            flight = engine::Tween::MoveY(own, kOffBoardY, t);
            break;
        case kLeft:
            flight = engine::Tween::MoveX(own, -kOffBoardX, t);
            break;
        case kDown:
            flight = engine::Tween::MoveY(own, -kOffBoardY, t);
            break;
        default:
            flight = engine::Tween::MoveX(own, kOffBoardX, t);
            break;
    }
    // If the holder or the rocket is gone by the time the flight ends, there is nothing to report.
    flight.OnComplete([self = engine::Ref<RocketFly>(this)] {
        if (PoolsRocket* holder = PoolsRocket::instance.get(); holder && self) {
            holder->PoolRocketFly(self);
        }
    });
}
