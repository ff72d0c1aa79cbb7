/*
 * Lends out cell overlays and takes them back, recognising its own by the template's object name.
 * A shadow lent for a move preview is also noted in a second list, so ResetSuggest can return the
 * whole preview without the caller keeping track of it. Other shadows can come back one at a time
 * through PoolObject.
 */
#include "board/PoolsCellShadown.h"

#include <algorithm>

#include "board/RealTimeDelay.h"

void PoolsCellShadown::Start() {
    pooledObjects.clear();
    pooledObjectsSuggest.clear();
}

// False for a null object or a missing template, so both PoolObject overloads ignore such calls,
// just as they ignore an object with another name.
bool PoolsCellShadown::IsOurs(const engine::GameObject* obj) const {
    return obj && objectPrefab && obj->name == objectPrefab->gameObject().name;
}

CellShadown* PoolsCellShadown::GetObjectForType(const std::string& objectType, bool onlyPooled,
                                                bool isParent, bool isSuggest) {
    if (!objectPrefab || objectType != objectPrefab->gameObject().name) {
        return nullptr;
    }
    std::erase_if(pooledObjects, [](const engine::Ref<CellShadown>& s) { return !s; });
    CellShadown* shadow = nullptr;
    if (!pooledObjects.empty()) {
        shadow = pooledObjects.front().get();
        pooledObjects.erase(pooledObjects.begin());
        shadow->transform().SetParent(nullptr);
        shadow->gameObject().SetActive(true);
    } else if (onlyPooled) {
        return nullptr;
    } else {
        shadow = InstantiateInSession(*objectPrefab, session);
        // The name has to equal the template's, or IsOurs would turn the shadow away on its
        // return.
        shadow->gameObject().name = objectPrefab->gameObject().name;
    }
    if (isParent) {
        shadow->transform().SetParent(&transform());
    }
    if (isSuggest) {
        pooledObjectsSuggest.push_back(shadow);
    }
    return shadow;
}

void PoolsCellShadown::PoolObject(engine::GameObject* obj, bool isDestroy) {
    if (!IsOurs(obj)) {
        return;
    }
    if (isDestroy) {
        engine::Destroy(obj);
        return;
    }
    obj->SetActive(false);
    // It may have been lent without a parent; under the pool again, it is among the children
    // PoolObjectChild goes through.
    obj->transform().SetParent(&transform());
    pooledObjects.push_back(obj->GetComponent<CellShadown>());
}

void PoolsCellShadown::PoolObject(engine::GameObject* obj, float time) {
    if (!IsOurs(obj)) {
        return;
    }
    if (time == 0) {
        PoolObject(obj, false);
        return;
    }
    // The delayed call holds a reference instead of the raw pointer, because the shadow may be
    // destroyed during the wait; the call then does nothing.
    const engine::Ref<engine::GameObject> doomed(obj);
    RunAfterRealSeconds(time, [doomed] {
        if (doomed) {
            engine::Destroy(doomed.get());
        }
    });
}

void PoolsCellShadown::ResetSuggest() {
    // PoolObject appends to the free list, not to the list walked here, so the loop's iterators
    // stay valid.
    for (const engine::Ref<CellShadown>& shadow : pooledObjectsSuggest) {
        if (shadow) {
            PoolObject(&shadow->gameObject(), false);
        }
    }
    pooledObjectsSuggest.clear();
}

void PoolsCellShadown::PoolObjectChild() {
    for (int k = 0; k < transform().childCount(); ++k) {
        engine::Destroy(&transform().GetChild(k)->gameObject());
    }
    pooledObjects.clear();
    pooledObjectsSuggest.clear();
}

void PoolsCellShadown::PoolObject() {
    for (const engine::Ref<CellShadown>& shadow : pooledObjects) {
        if (shadow) {
            engine::Destroy(&shadow->gameObject());
        }
    }
    pooledObjects.clear();
}
