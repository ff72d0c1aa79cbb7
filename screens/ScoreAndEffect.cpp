/*
 * Shows the score of a clear where it happened and, from two lines up, a praise picture above it.
 * Awake subscribes SetActive to the LinesCleared event, and OnDestroy takes the subscription back.
 * SetActive fills in and places the label, then leaves the rest to tweens and delayed calls: Grow
 * scales a part up to 1, and HideAfter shrinks it to zero and deactivates it.
 */
#include "screens/ScoreAndEffect.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "infra/ComEventCenter.h"
#include "infra/SceneInstance.h"

namespace {

constexpr float kGrowSeconds = 1;
constexpr float kShownSeconds = 1.2f;  // a label alone, and the praise picture
constexpr float kLabelDelay = 0.4f;    // with a praise picture, the label follows it
constexpr float kLabelShownSeconds = 1.6f;
constexpr engine::Vec3 kLabelLift{0, 0.1f, 0};
constexpr engine::Vec3 kPraiseLift{0, 0.6f, 0};

void Grow(const engine::Ref<engine::Transform>& part) {
    if (part) {
        engine::Tween::Scale(*part, 1, kGrowSeconds).SetEase(engine::Ease::OutBounce);
    }
}

// Gone after `seconds`, whatever showed it since: every call starts its own timers.
void HideAfter(const engine::Ref<engine::Transform>& part, float seconds) {
    // The lambda holds its own reference and tests it when the delay ends, because the part may
    // have been destroyed by then.
    engine::Tween::DelayedCall(seconds, [part] {
        if (part) {
            // Back to zero, so that the next Grow starts from nothing instead of from full size.
            part->localScale = engine::Vec3{};
            part->gameObject().SetActive(false);
        }
    });
}

void ShowAt(const engine::Ref<engine::Transform>& part, engine::Vec3 position) {
    part->SetPosition(position);
    part->gameObject().SetActive(true);
}

}  // namespace

namespace {

using ClearListener = EventCallBack<int32_t, int32_t, engine::Vec3, int32_t>;

}  // namespace

void ScoreAndEffect::Awake() {
    if (!RegisterSceneInstance(instance, *this)) {
        return;
    }
    // The board announces its clears on the event bus; the label shows them.
    ComEventCenter::AddListener(ComEventTypeEnum::LinesCleared,
                                ClearListener::Bind(this, &ScoreAndEffect::SetActive));
    // Set only past the early return, so a rejected second copy does not try to remove a listener
    // it never added.
    listening_ = true;
}

void ScoreAndEffect::OnDestroy() {
    if (listening_) {
        ComEventCenter::RemoveListener(ComEventTypeEnum::LinesCleared,
                                       ClearListener::Bind(this, &ScoreAndEffect::SetActive));
        listening_ = false;
    }
}

float ScoreAndEffect::PosXLimit(int32_t id, float PosX) {
    const float limit = id == 0 ? 2.52f : id == 1 ? 2.4f : 1.9f;
    return std::clamp(PosX, -limit, limit);
}

void ScoreAndEffect::SetActive(int32_t row, int32_t typeBlockID, engine::Vec3 po, int32_t score) {
    // The colour indexes both parallel lists, so it must fit the shorter one; otherwise the clear
    // goes unshown.
    if (typeBlockID < 0 || typeBlockID >= static_cast<int32_t>(scores.size()) ||
        typeBlockID >= static_cast<int32_t>(txtScores.size())) {
        return;
    }
    const engine::Ref<engine::Transform> label = scores[typeBlockID];
    if (!label || !txtScores[typeBlockID]) {
        return;
    }
    txtScores[typeBlockID]->text = std::to_string(score);
    if (row <= 1) {
        ShowAt(label, po + kLabelLift);
        Grow(label);
        HideAfter(label, kShownSeconds);
        return;
    }
    const engine::Vec3 at{PosXLimit(row - 2, po.x), po.y, po.z};
    // Two lines take effects[0]; with three pictures, five lines give min(3, 2) and take
    // effects[2].
    if (effect && sprEffect && !effects.empty()) {
        // More lines than pictures (not possible with the pieces dealt) keep the last one.
        const std::size_t picture = std::min<std::size_t>(row - 2, effects.size() - 1);
        sprEffect->sprite = effects[picture];
        ShowAt(effect, at + kPraiseLift);
        Grow(effect);
        HideAfter(effect, kShownSeconds);
    }
    ShowAt(label, at);
    // Growth runs from 0.4 s to 1.4 s, so the label stands at full size for 0.2 s before it is
    // hidden at 1.6 s.
    engine::Tween::DelayedCall(kLabelDelay, [label] { Grow(label); });
    HideAfter(label, kLabelShownSeconds);
}
