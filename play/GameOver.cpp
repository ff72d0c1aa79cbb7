#include "play/GameOver.h"

#include <string>

#include "board/Data.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "infra/SceneInstance.h"
#include "infra/SoundManager.h"
#include "play/HighScore.h"
#include "play/Manager.h"
#include "screens/Setting.h"

namespace {

constexpr float kNewBestDelay = 2.5f;

}  // namespace

void GameOver::Awake() {
    RegisterSceneInstance(instance, *this);
}

void GameOver::Score(int32_t value) {
    score = value;
    if (txtScore) {
        txtScore->text = std::to_string(value);
    }
}

void GameOver::Best(int32_t value) {
    bestScore = value;
    if (txtHighScore) {
        txtHighScore->text = std::to_string(value);
    }
}

void GameOver::ResetScore() {
    Score(0);
    Best(0);
}

void GameOver::SetActive(bool isActive, bool isHigh) {
    if (imageShadow) {
        imageShadow->enabled = isActive;
    }
    if (isActive) {
        if (title) {
            title->sprite = Data::idTypeGame == 11   ? titleBomb
                            : Data::idTypeGame == 10 ? title1010
                            : Data::idTypeGame == 9  ? titleTime
                                                     : title88;
            title->SetNativeSize();
        }
        if (frame) {
            OpenPopup(nullptr, *frame);
        }
        if (!isHigh) {
            Data::isShowInterstitial = true;
            return;
        }
    } else if (frame) {
        ClosePopup(nullptr, *frame);
    }
    if (isHigh) {
        engine::Tween::DelayedCall(
            kNewBestDelay,
            [this] {
                SoundManager::PlaySound("newbest", 0.6f);
                if (HighScore* newBest = HighScore::instance.get()) {
                    newBest->SetActive(true, bestScore);
                }
            },
            this);
    }
}

void GameOver::ReSetButton() {
    // The replay finishes every running animation; a new-best screen still waiting to open
    // must not open over the new game.
    engine::Tween::Kill(this);
    if (Manager* manager = Manager::instance.get()) {
        manager->RePlayButton();
    }
    Data::isPauseGame = false;
    Data::isPlayEffect = false;
    Data::idPopup = 0;
    SetActive(false, false);
}

void GameOver::HomeButton() {
    engine::Log::Info("GameOver home: no menu scene to go to");
}
