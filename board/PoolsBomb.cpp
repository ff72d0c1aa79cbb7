/*
 * Keeps the list of live bombs: GetObjectForType adds to it, Effect searches it by cell, and the
 * two PoolObject overloads remove one bomb after a delay or destroy them all at once.
 */
#include "board/PoolsBomb.h"

#include <algorithm>

#include "board/BoardItem.h"
#include "board/RealTimeDelay.h"
#include "engine/core/GameObject.h"
#include "infra/SoundManager.h"

Bomb* PoolsBomb::GetObjectForType() {
    return MakeItem(objectPrefab, *this, listBomb);
}

void PoolsBomb::Effect(int i, int j, bool isShake) {
    ShakeItemAt(listBomb, i, j, isShake);
}

void PoolsBomb::PoolObject(engine::Ref<Bomb> obj, float time) {
    // The call may run after the holder or the bomb is gone, so it holds refs and checks both.
    const engine::Ref<PoolsBomb> self(this);
    RunAfterRealSeconds(time, [self, obj] {
        if (!self || !obj) {
            return;
        }
        std::erase(self->listBomb, obj);
        SoundManager::PlaySound("boomEat", 1);
        engine::Destroy(&obj->gameObject());
    });
}

void PoolsBomb::PoolObject() {
    for (const engine::Ref<Bomb>& bomb : listBomb) {
        if (bomb) {
            engine::Destroy(&bomb->gameObject());
        }
    }
    listBomb.clear();
}
