#include "play/HighScore.h"

#include <string>

#include "board/Data.h"
#include "engine/tween/Tween.h"
#include "infra/SceneInstance.h"
#include "screens/Setting.h"
#include "screens/Share.h"

namespace {

constexpr float kRaysBreathSeconds = 1.2f;  // the rays swell and settle, over and over
constexpr float kRaysSwell = 1.12f;
constexpr float kCrownDropSeconds = 0.8f;
constexpr float kCrownDrop = 160;  // design pixels above its place when it starts

void SetScale(const engine::Ref<engine::GameObject>& part, float scale) {
    if (part) {
        part->transform().localScale = engine::Vec3::One() * scale;
    }
}

}  // namespace

void HighScore::Awake() {
    if (RegisterSceneInstance(instance, *this)) {
        HideParts();
    }
}

void HighScore::Best(int32_t value) {
    bestScore = value;
    if (txtScore) {
        txtScore->text = std::to_string(value);
    }
}

void HighScore::HideParts() {
    for (const engine::Ref<engine::GameObject>& part : {buttonShare, buttonClose, txt}) {
        SetScale(part, 0);
    }
    if (txtScore) {
        txtScore->transform().localScale = engine::Vec3{};
    }
}

void HighScore::PlayCelebration() {
    // The rays stay upright: a turning picture this large costs the software renderer a
    // frame's worth of triangles.
    if (celebrationRays) {
        engine::Tween::Kill(celebrationRays.get());
        celebrationRays->localScale = engine::Vec3::One();
        engine::Tween::Scale(*celebrationRays, kRaysSwell, kRaysBreathSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (celebrationCrown) {
        const engine::Vec3 rest = celebrationCrown->localPosition;
        celebrationCrown->localPosition = rest + engine::Vec3{0, kCrownDrop, 0};
        engine::Tween::LocalMove(*celebrationCrown, rest, kCrownDropSeconds)
            .SetEase(engine::Ease::OutBounce);
    }
}

void HighScore::SetActive(bool isActive, int32_t best) {
    const engine::Ref<HighScore> self(this);
    if (isActive) {
        if (frame) {
            frame->SetActive(true);
        }
        if (blackImage) {
            blackImage->enabled = true;
        }
        PlayCelebration();
        for (const engine::Ref<engine::GameObject>& part : {buttonClose, txt}) {
            if (part) {
                engine::Tween::Scale(part->transform(), 1, kGrowSeconds);
            }
        }
        if (txtScore) {
            engine::Tween::Scale(txtScore->transform(), 1, kGrowSeconds).OnComplete([self, best] {
                if (!self) {
                    return;
                }
                self->Best(best);
                if (self->buttonShare) {
                    engine::Tween::Scale(self->buttonShare->transform(), 1, kShareGrowSeconds);
                }
            });
        }
        Data::idPopup = Data::POPUP_NEW_BEST;
        return;
    }
    auto closed = [self] {
        if (!self) {
            return;
        }
        self->HideParts();
        if (self->celebrationRays) {
            engine::Tween::Kill(self->celebrationRays.get());
        }
        self->Best(0);
        if (self->blackImage) {
            self->blackImage->enabled = false;
        }
        if (self->frame) {
            self->frame->SetActive(false);
        }
        Data::idPopup = Data::POPUP_GAME_OVER;  // the game-over screen is in front again
        Data::isShowInterstitial = true;
    };
    if (frame) {
        PulsePopup(frame->transform(), closed);
    } else {
        closed();
    }
}

void HighScore::ShareButton() {
    if (Share* share = Share::instance.get()) {
        share->ShareClick(true);
    }
}
