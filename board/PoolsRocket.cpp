/*
 * Creates the collectibles, pays out when one is collected and tracks the rockets that this
 * launches. DestroyRocket rewards, launches and removes the item; each rocket then flies by itself
 * and reports back through PoolRocketFly. The game's move check hangs on the list of rockets in
 * flight: it runs when that list becomes empty, unless the game is over.
 */
#include "board/PoolsRocket.h"

#include <algorithm>

#include "board/BoardItem.h"
#include "board/PlayControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "infra/GameRandom.h"
#include "infra/SoundManager.h"

namespace {
constexpr int kRocketsPerItem = 3;  // up, left, down
constexpr float kRocketZ = 4;       // in front of the item
constexpr float kFlightSeconds = 1;
constexpr float kSoundVolume = 0.6f;
}  // namespace

Rocket* PoolsRocket::GetRocket(int32_t spriteId) {
    Rocket* rocket =
        MakeItem(spriteId != Rocket::kStar ? RedPrefab : objectPrefab, *this, pooledObjects);
    if (rocket) {
        // Placing the item reads the cell scale from the session, so it must be set before
        // Rocket::SetTranform.
        rocket->session = session;
    }
    return rocket;
}

void PoolsRocket::Effect(int i, int j, bool isShake) {
    ShakeItemAt(pooledObjects, i, j, isShake);
}

// The kind is read from the item's sprite, so the item must still exist. One with neither sprite
// pays nothing.
void PoolsRocket::Reward(const Rocket& rocket) const {
    PlayControl* manager = PlayControl::Current();
    if (rocket.IsStar()) {
        engine::Log::Diagnostic(engine::LogLevel::Info, "消灭一个星星");
        if (manager) {
            manager->AddStars(10 + 5 * GameRandom::Range(0, 5));  // 10, 15, ... 30
        }
    } else if (rocket.IsRedEnvelope()) {
        engine::Log::Diagnostic(engine::LogLevel::Info, "消灭一个红包");
        if (manager) {
            manager->RedEnvelopeCollected();
        }
    }
}

void PoolsRocket::LaunchRockets(const Rocket& rocket) {
    const engine::Vec3 from = rocket.transform().position() - engine::Vec3(0, 0, kRocketZ);
    // The loop index doubles as the direction: 0, 1 and 2 are RocketFly's kUp, kLeft and kDown.
    // SetTranform must come before Fly, which picks its path from the stored direction.
    for (int32_t z = 0; z < kRocketsPerItem; ++z) {
        if (RocketFly* fly = MakeItem(rocketFlyPrefabs, *this, rocketFlyObjects)) {
            fly->session = session;
            fly->SetTranform(from, rocket.IRocket, rocket.JRocket, z);
            fly->Fly(kFlightSeconds);
        }
    }
}

// The reference is taken by value, so it stays valid when its entry is erased from the list.
// Reward and launch come before the removal because they read the item's sprite, position and
// cell.
void PoolsRocket::DestroyRocket(engine::Ref<Rocket> rocket) {
    if (!rocket) {
        return;  // gone already (the game ended): no reward
    }
    Reward(*rocket);
    SoundManager::PlaySound("RocketsFlight", kSoundVolume);
    LaunchRockets(*rocket);
    std::erase(pooledObjects, rocket);
    // The tweens on the transform are ended before the object they move is destroyed; a red
    // envelope's spin would otherwise loop without end.
    engine::Tween::Kill(&rocket->transform());
    engine::Destroy(&rocket->gameObject());
}

// The rocket must still exist, which RocketFly checks before it calls this.
void PoolsRocket::PoolRocketFly(engine::Ref<RocketFly> rocket) {
    engine::Tween::Kill(&rocket->transform());
    std::erase(rocketFlyObjects, rocket);
    engine::Destroy(&rocket->gameObject());
    // A rocket destroyed without landing leaves an empty reference. Left in, it would keep the
    // list from becoming empty and the move check from running.
    std::erase_if(rocketFlyObjects, [](const engine::Ref<RocketFly>& fly) { return !fly; });
    if (!rocketFlyObjects.empty()) {
        return;
    }
    session->isHaveRocketFly = false;
    // A game that ended meanwhile (a bomb, the time) must not get a revive offer from here.
    if (!session->isGameOver) {
        if (PlayControl* manager = PlayControl::Current()) {
            manager->CheckAbilitiContinue();
        }
    }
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
    return FirstItemAt(pooledObjects, i, j) != nullptr;
}

bool PoolsRocket::HasRedEnvelope() const {
    return std::any_of(
        pooledObjects.begin(), pooledObjects.end(),
        [](const engine::Ref<Rocket>& rocket) { return rocket && rocket->IsRedEnvelope(); });
}
