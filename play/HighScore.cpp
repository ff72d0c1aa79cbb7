/*
 * Opens and closes the new-best screen, scaling its parts in rather than switching each one on.
 * HideParts takes the words, buttons and score to scale 0, SetActive grows them to 1, and closing
 * returns them to 0 for the next record. The session's popup id follows along, so the back key
 * reaches this screen while it is open and the game-over screen afterwards.
 */
#include "play/HighScore.h"

#include <string>

#include "board/Data.h"
#include "engine/render/DrawAhead.h"
#include "engine/tween/Tween.h"
#include "infra/SceneInstance.h"
#include "play/PlayScreens.h"
#include "play/Popup.h"

namespace {

// The celebration plays once, then its rays keep breathing and its glints twinkling.
constexpr const char* kCelebration = "animation";
constexpr const char* kCelebrationLoop = "idle";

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

void HighScore::PrepareToOpen() {
    if (mSkeletonGraphic) {  // posed as it opens, so the pictures it opens with are made too
        mSkeletonGraphic->Initialize();
        mSkeletonGraphic->SetAnimation(0, kCelebration, false);
        mSkeletonGraphic->Apply();
    }
    if (frame) {
        engine::DrawAhead::Request(*frame);
    }
}

void HighScore::SetActive(bool isActive, int32_t best) {
    // The callbacks below can outlive this component, for example when the menu loads, so they
    // hold a Ref and check it instead of using this.
    const engine::Ref<HighScore> self(this);
    if (isActive) {
        if (frame) {
            frame->SetActive(true);
        }
        if (blackImage) {
            blackImage->enabled = true;
        }
        if (mSkeletonGraphic) {
            mSkeletonGraphic->SetAnimation(0, kCelebration, false);
            // Queued on the same track 0, so it takes over when the single celebration run ends.
            mSkeletonGraphic->AddAnimation(0, kCelebrationLoop, true);
            // Posed now, not at its first step: the panel is never drawn without it.
            mSkeletonGraphic->Initialize();
            mSkeletonGraphic->Apply();
        }
        for (const engine::Ref<engine::GameObject>& part : {buttonClose, txt}) {
            if (part) {
                engine::Tween::Scale(part->transform(), 1, kGrowSeconds);
            }
        }
        if (txtScore) {
            // The number is written only when the 2 s growth ends, and the share button starts
            // then, reaching full size at about 3 s. Until then the label keeps its earlier text.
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
        session->idPopup = Data::POPUP_NEW_BEST;
        return;
    }
    auto closed = [self] {
        if (!self) {
            return;
        }
        // Back to the state Awake left, since the next opening only scales up from what it finds.
        self->HideParts();
        self->Best(0);
        if (self->blackImage) {
            self->blackImage->enabled = false;
        }
        if (self->frame) {
            self->frame->SetActive(false);
        }
        self->session->idPopup = Data::POPUP_GAME_OVER;  // the game-over screen is in front again
        self->session->isShowInterstitial = true;
    };
    if (frame) {
        PulsePopup(frame->transform(), closed);
    } else {
        closed();
    }
}

void HighScore::ShareButton() {
    if (ScreenShare* share = ScreenShare::Current()) {
        share->ShareClick(true);
    }
}
