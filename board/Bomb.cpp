/*
 * Places a bomb on its cell, bobs it while a drag threatens that cell, shows its countdown and
 * sets off the explosion. SetTranform records the rest position that Shake lifts from and Idle
 * returns to, so it has to run before either. SetState leaves the removal of the bombs to the
 * holder, which keeps their list.
 */
#include "board/Bomb.h"

#include "board/BoardItem.h"
#include "board/PoolsBomb.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "infra/GameRandom.h"
#include "infra/Pools.h"

namespace {
constexpr float kExplosionSeconds = 0.7f;
constexpr float kExplosionZ = 0.1f;  // in front of the bomb
}  // namespace

void Bomb::RemapReferences(const engine::CloneMap& map) {
    txtCount = map.Remap(txtCount);
    skeletonAnimation = map.Remap(skeletonAnimation);
}

void Bomb::SetTranform(engine::Vec3 position, int i, int j) {
    if (txtCount) {
        txtCount->gameObject().SetActive(true);
    }
    transform().SetPosition(position);
    IBomb = i;
    JBomb = j;
    IsEat = false;
    // Read back after the world position is set, because the bobbing works in the parent's space.
    localPos = transform().localPosition;
}

void Bomb::Shake() {
    isShake = true;
    engine::Tween::Kill(&transform());
    const float lift = GameRandom::Range(0.05f, 0.08f);
    const float seconds = GameRandom::Range(0.5f, 0.8f);
    // The target is measured from the rest height, not the current one, so repeated shakes cannot
    // creep upwards.
    engine::Tween::LocalMoveY(transform(), localPos.y + lift, seconds)
        .SetEase(engine::Ease::OutBounce)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void Bomb::Idle() {
    if (!isShake) {
        return;
    }
    engine::Tween::Kill(&transform());
    transform().localPosition = localPos;
    isShake = false;
}

void Bomb::SetCount(int32_t count) {
    Count = count;
    SetTxtCount();
}

void Bomb::SetTxtCount() {
    ShowItemCount(txtCount, Count);
}

void Bomb::SetState(int state) {
    if (state != kStateExplode) {
        return;
    }
    if (txtCount) {
        txtCount->gameObject().SetActive(false);
    }
    if (Pools* effects = Pools::instance.get()) {
        if (engine::GameObject* blast = effects->GetObjectForType("Explosive")) {
            blast->transform().SetPosition(transform().position() -
                                           engine::Vec3(0, 0, kExplosionZ));
            effects->PoolObject(blast, kExplosionSeconds);
        }
    }
    // Comes last, after this bomb's position has been used to place the blast.
    if (PoolsBomb* holder = PoolsBomb::instance.get()) {
        holder->PoolObject();
    }
}
