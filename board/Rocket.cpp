/*
 * Animates a collectible and reports its collection to PoolsRocket. The sprite's name decides the
 * behaviour: a red envelope spins from Start on, a star between Shake and Idle. Growing, spinning
 * and resetting all act on the same transform, so ending one tween there ends the others too.
 */
#include "board/Rocket.h"

#include <cstdlib>
#include <string>

#include "board/Data.h"
#include "board/PoolsRocket.h"
#include "board/RealTimeDelay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr float kSpinDegrees = 360;
constexpr float kSpinSeconds = 2;

// A missing renderer or sprite gives false, so such an item counts as neither star nor red
// envelope.
bool SpriteNamed(const Rocket& rocket, const std::string& name) {
    const auto* renderer = rocket.gameObject().GetComponent<engine::SpriteRenderer>();
    return renderer && renderer->sprite && renderer->sprite->name == name;
}

}  // namespace

bool Rocket::IsStar() const {
    return SpriteNamed(*this, "starimage");
}

bool Rocket::IsRedEnvelope() const {
    return SpriteNamed(*this, "red");
}

void Rocket::Start() {
    if (IsRedEnvelope()) {
        Spin();
    }
}

void Rocket::Spin() {
    engine::Tween::LocalRotate(transform(), kSpinDegrees, kSpinSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void Rocket::SetTranform(engine::Vec3 position, int i, int j) {
    transform().SetPosition(position);
    transform().localScale = engine::Vec3{};
    engine::Tween::Scale(transform(), session->scaleBlockTypeGame, kGrowSeconds)
        .SetEase(engine::Ease::OutBack);
    IRocket = i;
    JRocket = j;
}

void Rocket::Shake() {
    // Shake may be called repeatedly during a drag; the flag keeps a second endless spin from
    // being added to the first.
    if (IsStar() && !isShake) {
        Spin();
    }
    isShake = true;
}

void Rocket::Idle() {
    if (!isShake) {
        return;
    }
    // A red envelope just drops the flag, since killing its tweens would stop the spin it keeps
    // for life.
    if (IsStar()) {
        engine::Tween::Kill(&transform());
        transform().localRotationZ = 0;
        // The kill also ends a growth still running, so a star hovered within its first half
        // second would stay too small without this.
        transform().localScale = engine::Vec3::One() * session->scaleBlockTypeGame;
    }
    isShake = false;
}

void Rocket::SetInvisible(int delta, bool /*isHide*/) {
    const engine::Ref<Rocket> self(this);
    RunAfterRealSeconds(static_cast<float>(std::abs(delta)) * Data::DISTANCE_EFFECT, [self] {
        if (PoolsRocket* holder = PoolsRocket::instance.get()) {
            holder->DestroyRocket(self);
        }
    });
}
