#include "screens/ScoreAndEffect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kShownSeconds = 1.2f;

}  // namespace

void ScoreAndEffect::SetActive(int32_t /*row*/, int32_t typeBlockID, engine::Vec3 po,
                               int32_t score) {
    if (typeBlockID < 0 || typeBlockID >= static_cast<int32_t>(scores.size()) ||
        typeBlockID >= static_cast<int32_t>(txtScores.size())) {
        return;
    }
    const engine::Ref<engine::Transform> label = scores[typeBlockID];
    if (!label || !txtScores[typeBlockID]) {
        return;
    }
    txtScores[typeBlockID]->text = std::to_string(score);
    label->SetPosition(po);
    label->gameObject().SetActive(true);
    engine::Tween::DelayedCall(kShownSeconds, [label] {
        if (label) {
            label->gameObject().SetActive(false);
        }
    });
}
