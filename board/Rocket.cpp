#include "board/Rocket.h"

#include <cstdlib>

#include "board/Data.h"
#include "board/PoolsRocket.h"
#include "board/RealTimeDelay.h"

void Rocket::SetInvisible(int delta, bool /*isHide*/) {
    const engine::Ref<Rocket> self(this);
    RunAfterRealSeconds(static_cast<float>(std::abs(delta)) * Data::DISTANCE_EFFECT, [self] {
        if (PoolsRocket* holder = PoolsRocket::instance.get()) {
            holder->DestroyRocket(self);
        }
    });
}
