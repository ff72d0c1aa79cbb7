#pragma once
// The end-block pool: the grey blocks of the game-over look. Never recycled: each call makes a
// new block, and the game-over screen destroys them all.

#include <vector>

#include "board/BlockEndGame.h"
#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "infra/SceneInstance.h"

class PoolsBlockEnd : public engine::Behaviour<PoolsBlockEnd> {
public:
    static inline engine::Ref<PoolsBlockEnd> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    engine::Ref<BlockEndGame> objectPrefab;                // template
    std::vector<engine::Ref<BlockEndGame>> pooledObjects;  // every end block made

    void Awake() override { RegisterSceneInstance(instance, *this); }
    void Start() override { pooledObjects.clear(); }

    // A new copy under the pool.
    BlockEndGame* GetObjectForType();
    // Destroys every end block made.
    void PoolObject();
};
