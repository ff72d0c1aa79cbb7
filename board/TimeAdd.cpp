/*
 * Runs an extra-time item from its placement to its payout. While it stands, Shake and Idle switch
 * its rocking on and off. Fly chains a hop, a pause and a flight to the countdown bar, adds the
 * seconds on arrival and gives the item back to PoolAddTime. The later steps hold a reference to
 * the item and stop if it has been destroyed.
 */
#include "board/TimeAdd.h"

#include "board/BoardItem.h"
#include "board/PlayControl.h"
#include "board/PoolAddTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kRockDegrees = 30;
constexpr float kRockSeconds = 0.5f;
constexpr float kHop = 0.5f;  // world units up, before the flight
constexpr float kHopSeconds = 0.5f;
constexpr float kPauseSeconds = 0.2f;
constexpr float kSecondsPerUnit = 0.1f;  // flight to the bar
}  // namespace

// Keeps a cloned item writing to its own label instead of the template's.
void TimeAdd::RemapReferences(const engine::CloneMap& map) {
    txtCount = map.Remap(txtCount);
}

void TimeAdd::SetTranform(engine::Vec3 position, int i, int j) {
    if (txtCount) {
        txtCount->gameObject().SetActive(true);
    }
    transform().SetPosition(position);
    IAddTime = i;
    JAddTime = j;
    IsEat = false;
}

void TimeAdd::Shake() {
    if (!isShake) {
        engine::Tween::LocalRotate(transform(), kRockDegrees, kRockSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    isShake = true;
}

void TimeAdd::Idle() {
    if (!isShake) {
        return;
    }
    // Killing the endless rocking leaves the item at whatever angle it had reached, hence the
    // reset to upright.
    engine::Tween::Kill(&transform());
    transform().localRotationZ = 0;
    isShake = false;
}

void TimeAdd::SetCount(int32_t count) {
    Count = count;
    SetTxtCount();
}

void TimeAdd::SetTxtCount() {
    ShowItemCount(txtCount, Count);
}

void TimeAdd::Fly() {
    // Idle has to come before the sequence is built: it kills the tweens on this transform, which
    // is also the sequence's target.
    Idle();
    const engine::Ref<TimeAdd> self(this);
    auto arrive = [self] {
        if (!self) {
            return;
        }
        if (TimeBar* countdown = TimeBar::Current()) {
            // The seconds are read on arrival, before the holder takes the item back.
            countdown->AddTime(self->Count);
        }
        if (PoolAddTime* holder = PoolAddTime::instance.get()) {
            holder->PoolObject(self, 0);
        }
    };
    auto toBar = [self, arrive] {
        if (!self) {
            return;
        }
        // The bar is looked up after the hop and pause, 0.7 seconds in. Without one, the item
        // skips the flight and just goes back to its holder.
        const TimeBar* countdown = TimeBar::Current();
        if (!countdown) {
            arrive();
            return;
        }
        const engine::Vec3 target = countdown->FlyTarget();
        // The flight time grows with distance to keep the speed constant: 8 units take 0.8
        // seconds.
        const float seconds =
            engine::Vec3::Distance(self->transform().position(), target) * kSecondsPerUnit;
        engine::Tween::Move(self->transform(), target, seconds).OnComplete(arrive);
    };
    engine::Transform& own = transform();
    engine::Sequence::Create()
        .Append(engine::Tween::MoveY(own, own.position().y + kHop, kHopSeconds)
                    .SetEase(engine::Ease::OutBounce))
        .AppendInterval(kPauseSeconds)
        .AppendCallback(toBar)
        .SetTarget(&own);
}
