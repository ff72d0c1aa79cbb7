/*
 * Lets a button's action run at most once per pulse: a click asks ClickEffect(), which takes the
 * lock, plays the sound and starts the pulse, whose completion releases the lock.
 */
#include "screens/ButtonClickEffect.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "infra/SoundManager.h"

namespace {
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.2f;  // each way
constexpr float kSoundVolume = 0.6f;
}  // namespace

bool ButtonClickEffect::ClickEffect() {
    if (isClick) {
        return false;
    }
    isClick = true;
    SoundManager::PlaySound("btn", kSoundVolume);
    const engine::Ref<ButtonClickEffect> self(this);
    engine::Tween::Scale(transform(), kPulseScale, kPulseSeconds)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetUpdate(true)
        .OnComplete([self] {
            // Two loops of 0.2 s hold the lock for 0.4 s. oneClick is read only now, so it can
            // still be set after Attach() returns; when set, the lock is never released here.
            if (self && !self->oneClick) {
                self->isClick = false;
            }
        });
    if (session) {
        session->isAllowShowVideo = !isDeniAds;
    }
    return true;
}

ButtonClickEffect& ButtonClickEffect::Attach(engine::Button& button, std::function<void()> action) {
    auto* effect = button.gameObject().AddComponent<ButtonClickEffect>();
    button.onClick.AddListener(
        [self = engine::Ref<ButtonClickEffect>(effect), action = std::move(action)] {
            if (self && self->ClickEffect() && action) {
                action();
            }
        });
    return *effect;
}
