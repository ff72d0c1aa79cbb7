#pragma once
// The crack pool: cracks over the cells of the lines a dragged piece would complete, recycled.

#include <vector>

#include "board/CrackController.h"
#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "infra/SceneInstance.h"

class PoolCrack : public engine::Behaviour<PoolCrack> {
public:
    static inline engine::Ref<PoolCrack> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    engine::Ref<CrackController> objectPrefab;                 // template
    std::vector<engine::Ref<CrackController>> pooledObjects;   // free cracks
    std::vector<engine::Ref<CrackController>> currentObjects;  // cracks now shown

    void Awake() override { RegisterSceneInstance(instance, *this); }
    void Start() override;

    // The first free crack (unparented, activated) or, with none free, nothing if onlyPooled,
    // else a new copy; isParent puts it under the pool. Every crack handed out is shown.
    CrackController* GetObjectForType(bool onlyPooled, bool isParent);
    // Every shown crack destroyed, or deactivated and freed.
    void PoolObject(bool isDestroy);
    // Destroys every free crack.
    void PoolObject();
};
