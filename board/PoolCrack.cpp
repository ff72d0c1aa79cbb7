/*
 * Hands out crack objects and takes them back. A crack moves between two lists: GetObjectForType
 * puts it on the shown list, and PoolObject(false) returns it to the free one. The longest-waiting
 * free crack is reused first.
 */
#include "board/PoolCrack.h"

#include "engine/core/GameObject.h"

void PoolCrack::Start() {
    pooledObjects.clear();
    currentObjects.clear();
}

CrackController* PoolCrack::GetObjectForType(bool onlyPooled, bool isParent) {
    // A crack may be destroyed while it waits here, which leaves an empty reference. With those
    // dropped, the front entry can be used without a check.
    std::erase_if(pooledObjects, [](const engine::Ref<CrackController>& c) { return !c; });
    CrackController* crack = nullptr;
    if (!pooledObjects.empty()) {
        crack = pooledObjects.front().get();
        pooledObjects.erase(pooledObjects.begin());
        crack->transform().SetParent(nullptr);
        crack->gameObject().SetActive(true);
    } else if (onlyPooled || !objectPrefab) {
        return nullptr;
    } else {
        crack = InstantiateInSession(*objectPrefab, session);
        crack->gameObject().name = objectPrefab->gameObject().name;
    }
    if (isParent) {
        crack->transform().SetParent(&transform());
    }
    currentObjects.push_back(crack);
    return crack;
}

void PoolCrack::PoolObject(bool isDestroy) {
    for (const engine::Ref<CrackController>& crack : currentObjects) {
        if (!crack) {
            continue;
        }
        if (isDestroy) {
            engine::Destroy(&crack->gameObject());
        } else {
            crack->gameObject().SetActive(false);
            pooledObjects.push_back(crack);
        }
    }
    currentObjects.clear();
}

void PoolCrack::PoolObject() {
    // Shown cracks are in the other list and stay as they are.
    for (const engine::Ref<CrackController>& crack : pooledObjects) {
        if (crack) {
            engine::Destroy(&crack->gameObject());
        }
    }
    pooledObjects.clear();
}
