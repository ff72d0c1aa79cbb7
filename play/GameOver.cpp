/*
 * Fills, opens and closes the game-over screen and carries out its buttons. PrepareToOpen sets the
 * texts and title ahead of time, and SetActive then opens the panel and, after a record, schedules
 * the new-best screen on top. That delayed call is tied to this component, which is how
 * ReSetButton can cancel it alone. Leaving goes through the Manager, which starts the next game or
 * saves the running one before the menu loads.
 */
#include "play/GameOver.h"

#include <string>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "infra/SceneInstance.h"
#include "infra/SoundManager.h"
#include "play/HighScore.h"
#include "play/Manager.h"
#include "play/PlayScreens.h"
#include "play/Popup.h"

namespace {

constexpr const char* kMenuScene = "Menu";
constexpr float kNewBestDelay = 2.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kNewBestVolume = 0.6f;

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

void GameOver::SetActive(bool isActive, bool isHigh) {
    if (imageShadow) {
        imageShadow->enabled = isActive;
    }
    if (isActive) {
        ShowTitle();
        if (frame) {
            OpenPopup(nullptr, *frame);
        }
        if (!isHigh) {
            // Raised here only when no new-best screen follows; after a record
            // HighScore::SetActive raises it when that screen closes, so the flag waits for the
            // last screen.
            session->isShowInterstitial = true;
            return;
        }
    } else if (frame) {
        ClosePopup(nullptr, *frame);
    }
    if (isHigh) {
        engine::Tween::DelayedCall(
            kNewBestDelay,
            [this] {
                SoundManager::PlaySound("newbest", kNewBestVolume);
                if (HighScore* newBest = HighScore::instance.get()) {
                    // bestScore is read when the call runs, so a Best() made during the 2.5 s is
                    // the value shown.
                    newBest->SetActive(true, bestScore);
                }
            },
            this);
    }
}

void GameOver::ShowTitle() {
    if (title) {
        title->sprite = session->idTypeGame == Data::VARIANT_BOMBS        ? titleBomb
                        : session->idTypeGame == Data::VARIANT_CLASSIC_10 ? title1010
                        : session->idTypeGame == Data::VARIANT_TIMED      ? titleTime
                                                                          : title88;
        title->SetNativeSize();
    }
}

void GameOver::PrepareToOpen(int32_t score, int32_t best, bool isHigh) {
    Score(score);
    Best(best);
    ShowTitle();
    if (frame) {
        PreparePopup(*frame);
    }
    if (HighScore* newBest = HighScore::instance.get(); newBest && isHigh) {
        newBest->PrepareToOpen();
    }
}

void GameOver::ReSetButton() {
    // The replay finishes every running animation; a new-best screen still waiting to open
    // must not open over the new game.
    engine::Tween::Kill(this);
    if (Manager* manager = Manager::instance.get()) {
        manager->RePlayButton();
    }
    session->isPauseGame = false;
    session->isPlayEffect = false;
    session->idPopup = Data::POPUP_NONE;
    // RePlayButton finishes the running tweens, so the panel is closed after it; a closing
    // animation started earlier would be finished at once.
    SetActive(false, false);
}

void GameOver::HomeButton() {
    // false drops the animations without finishing them, and this has to come before the fade,
    // which is a tween itself.
    engine::Tween::KillAll(false);
    Manager* manager = Manager::instance.get();
    // A game that is over is not saved, as GameOverFunction has already given its board up.
    if (manager && !session->isGameOver) {
        manager->SaveGameData();
    }
    engine::Image* fade = manager ? manager->blackOut.get() : nullptr;
    if (!fade) {
        engine::SceneManager::LoadScene(kMenuScene);
        return;
    }
    fade->gameObject().SetActive(true);
    engine::Tween::Tint(*fade, engine::Color{0, 0, 0, 1}, kFadeSeconds).OnComplete([] {
        engine::SceneManager::LoadScene(kMenuScene);
    });
}

void GameOver::RankButton() {
    if (LeaderboardRequests* server = LeaderboardRequests::Current()) {
        server->Request(LeaderboardRequests::kRequestShowBoard, session);
    }
}

void GameOver::ShareButton() {
    if (ScreenShare* share = ScreenShare::Current()) {
        share->ShareClick(false);
    }
}

void GameOver::RateButton() {
    engine::Platform().OpenURL(Data::LINK_RATE());
}
