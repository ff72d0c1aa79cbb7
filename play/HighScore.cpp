#include "play/HighScore.h"

#include <string>

#include "board/Data.h"
#include "infra/SceneInstance.h"
#include "screens/Setting.h"

void HighScore::Awake() {
    RegisterSceneInstance(instance, *this);
}

void HighScore::Best(int32_t value) {
    bestScore = value;
    if (txtScore) {
        txtScore->text = std::to_string(value);
    }
}

void HighScore::SetActive(bool isActive, int32_t best) {
    if (isActive) {
        Best(best);
        if (frame) {
            OpenPopup(blackImage, *frame);
        }
        Data::idPopup = 10;
        return;
    }
    auto closed = [self = engine::Ref<HighScore>(this)] {
        if (!self) {
            return;
        }
        self->Best(0);
        Data::idPopup = 2;  // the game-over screen is in front again
        Data::isShowInterstitial = true;
    };
    if (frame) {
        ClosePopup(blackImage, *frame, closed);
    } else {
        closed();
    }
}
