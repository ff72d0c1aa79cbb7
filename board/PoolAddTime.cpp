/*
 * Creates extra-time items, tracks them in one shared list and removes them, singly or all
 * together.
 */
#include "board/PoolAddTime.h"

#include <algorithm>

#include "board/BoardItem.h"
#include "board/RealTimeDelay.h"
#include "engine/core/GameObject.h"
#include "infra/SoundManager.h"

TimeAdd* PoolAddTime::GetObjectForType() {
    return MakeItem(objectPrefab, *this, listAddTime);
}

void PoolAddTime::Effect(int i, int j, bool isShake) {
    ShakeItemAt(listAddTime, i, j, isShake);
}

void PoolAddTime::PoolObject(engine::Ref<TimeAdd> obj, float time) {
    if (time == 0) {
        // Taken off the list before it is destroyed, so later passes over the list do not meet it.
        std::erase(listAddTime, obj);
        SoundManager::PlaySound("appear", 1);
        if (obj) {
            engine::Destroy(&obj->gameObject());
        }
        return;
    }
    // The item stays listed while it waits. It may be destroyed meanwhile, so the reference is
    // tested again when the delay ends.
    RunAfterRealSeconds(time, [obj] {
        if (obj) {
            obj->Fly();
        }
    });
}

void PoolAddTime::PoolObject() {
    for (const engine::Ref<TimeAdd>& item : listAddTime) {
        if (item) {
            engine::Destroy(&item->gameObject());
        }
    }
    listAddTime.clear();
}
