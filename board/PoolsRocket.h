#pragma once
// The holder of the live collectibles (stars and red envelopes).

#include <vector>

#include "board/Rocket.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PoolsRocket : public engine::Behaviour<PoolsRocket> {
public:
    static inline engine::Ref<PoolsRocket> instance;

    engine::Ref<Rocket> objectPrefab;                // star template
    engine::Ref<Rocket> RedPrefab;                   // red-envelope template
    std::vector<engine::Ref<Rocket>> pooledObjects;  // live collectibles

    void Awake() override { instance = this; }
    void Start() override { pooledObjects.clear(); }

    // The first collectible on (i, j) starts (isShake) or stops its hover animation.
    void Effect(int i, int j, bool isShake);
    // Collects it, if it still exists: out of the list and destroyed.
    void DestroyRocket(engine::Ref<Rocket> rocket);
    // Destroys every collectible.
    void PoolObject();
    // Whether a live collectible stands on (i, j).
    bool HasRocketAt(int i, int j) const;
};
