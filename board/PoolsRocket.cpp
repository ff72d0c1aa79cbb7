#include "board/PoolsRocket.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void PoolsRocket::Effect(int i, int j, bool isShake) {
    for (const engine::Ref<Rocket>& rocket : pooledObjects) {
        if (rocket && rocket->CheckVisible(i, j)) {
            isShake ? rocket->Shake() : rocket->Idle();
            return;
        }
    }
}

void PoolsRocket::DestroyRocket(engine::Ref<Rocket> rocket) {
    if (!rocket) {
        return;
    }
    std::erase(pooledObjects, rocket);
    engine::Tween::Kill(&rocket->transform());
    engine::Destroy(&rocket->gameObject());
}

void PoolsRocket::PoolObject() {
    for (const engine::Ref<Rocket>& rocket : pooledObjects) {
        if (rocket) {
            engine::Tween::Kill(&rocket->transform());
            engine::Destroy(&rocket->gameObject());
        }
    }
    pooledObjects.clear();
}

bool PoolsRocket::HasRocketAt(int i, int j) const {
    return std::any_of(
        pooledObjects.begin(), pooledObjects.end(),
        [&](const engine::Ref<Rocket>& rocket) { return rocket && rocket->CheckVisible(i, j); });
}
