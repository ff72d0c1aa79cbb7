#pragma once
// The holder of the live collectibles (stars and red envelopes) and of the decorative rockets
// their collection launches. Collecting pays out (stars, or the red-envelope popup) and
// launches three rockets; when the last rocket in flight lands, the move check that the
// placement skipped runs.

#include <cstdint>
#include <vector>

#include "board/GameSession.h"
#include "board/Rocket.h"
#include "board/RocketFly.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "infra/SceneInstance.h"

class PoolsRocket : public engine::Behaviour<PoolsRocket> {
public:
    static inline engine::Ref<PoolsRocket> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    engine::Ref<Rocket> objectPrefab;                      // star template
    engine::Ref<Rocket> RedPrefab;                         // red-envelope template
    std::vector<engine::Ref<Rocket>> pooledObjects;        // live collectibles
    engine::Ref<RocketFly> rocketFlyPrefabs;               // rocket template
    std::vector<engine::Ref<RocketFly>> rocketFlyObjects;  // rockets in flight

    void Awake() override { RegisterSceneInstance(instance, *this); }
    void Start() override {
        pooledObjects.clear();
        rocketFlyObjects.clear();
    }

    // A new collectible: a red envelope for spriteId Rocket::kRedEnvelope (any id but kStar),
    // else a star. nullptr without a template.
    Rocket* GetRocket(int32_t spriteId);
    // The first collectible on (i, j) starts (isShake) or stops its hover animation.
    void Effect(int i, int j, bool isShake);
    // Collects it, if it still exists: the reward, "RocketsFlight", three rockets, and the item
    // is destroyed.
    void DestroyRocket(engine::Ref<Rocket> rocket);
    // A rocket has left the board: destroyed; the last one in flight runs the move check.
    void PoolRocketFly(engine::Ref<RocketFly> rocket);
    // Destroys every collectible; rockets in flight fly on.
    void PoolObject();
    // Whether a live collectible stands on (i, j).
    bool HasRocketAt(int i, int j) const;
    // Whether a red envelope is among the live collectibles.
    bool HasRedEnvelope() const;

private:
    void Reward(const Rocket& rocket) const;
    void LaunchRockets(const Rocket& rocket);
};
