/*
 * Runs the revive offer from its opening to one of two endings. Show either declines at once or
 * pauses a timed game, switches the music, opens the popup and starts two tweens, one lowering
 * count_down for Update to display and one filling the bar. A paid video leads through ButtonOK to
 * CallBack, which clears cells and lets the game go on; a decline or a full bar leads to
 * ButtonNoThank, which ends it. Both endings close through Hide, which puts back the pause, the
 * music and the popup state.
 */
#include "play/SaveMe.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/ADMgr.h"
#include "ads/AdManager.h"
#include "board/Block.h"
#include "board/Cells.h"
#include "board/Data.h"
#include "infra/MusicManager.h"
#include "infra/SceneInstance.h"
#include "play/Manager.h"
#include "play/Popup.h"
#include "play/TimeCount.h"

namespace {

constexpr float kReviveMusicVolume = 1;

}  // namespace

void SaveMe::Awake() {
    RegisterSceneInstance(instance, *this);
}

void SaveMe::Update() {
    if (!isCountDown) {
        return;
    }
    // "7" above 6 up to 7, ... "1" above 0 up to 1, and "0" once the time is up.
    ShowDigit(count_down > 0 ? static_cast<int>(std::ceil(count_down)) : 0);
}

void SaveMe::ShowDigit(int digit) {
    if (DaoJiShiText) {
        DaoJiShiText->text = std::to_string(digit);
    }
}

void SaveMe::ShowRevivesLeft() {
    const Manager* manager = Manager::instance.get();
    if (CountText && manager) {
        CountText->text = "Remaining times:" + std::to_string(manager->ReviveCount);
    }
}

void SaveMe::StopCountdown() {
    // The values the tweens have reached stay in count_down and the slider, and StartCountdown
    // resumes from them.
    Tween.Kill();
    Tween1.Kill();
}

void SaveMe::Show() {
    Manager* manager = Manager::instance.get();
    if (manager) {
        // Stays false while the offer is up; CallBack and ButtonNoThank set it back to true.
        manager->isCanClickHongBao = false;
    }
    // Cleared before the early decline below, since ButtonNoThank returns at once while it is set
    // and the game would not end.
    isClickNoThank = false;
    count_down = kOfferSeconds;
    ShowDigit(static_cast<int>(kOfferSeconds));
    ShowRevivesLeft();
    if (!manager || manager->ReviveCount == 0) {
        ButtonNoThank();
        return;
    }
    TimeCount::PauseInTimedGame(true);
    if (MusicManager* music = MusicManager::instance.get()) {
        music->Pause(music->audioSourceBG);
        music->Play(music->audioSourceSave, kReviveMusicVolume);
    }
    if (Frame) {
        OpenPopup(imageShadow, Frame->gameObject());
    }
    session->idPopup = Data::POPUP_REVIVE;
    isCountDown = true;
    // StartCountdown takes the bar's current value as its start, so a new offer has to reset it
    // first.
    if (countDownSlider) {
        countDownSlider->SetValue(0);
    }
    StartCountdown();
}

void SaveMe::StartCountdown() {
    StopCountdown();
    // From where it stands (a resumed offer goes on counting); both in real time: a paused or
    // slowed game does not stop the offer.
    const float left = std::max(0.0f, count_down);
    // Both tweens last `left` seconds and run linearly, so digit and bar finish together: with 3.5
    // s left and the bar at 0.5, count_down goes 3.5 to 0 while the bar goes 0.5 to 1.
    const float barAt = countDownSlider ? countDownSlider->value() : 0;
    const engine::Ref<SaveMe> self(this);
    Tween1 = engine::Tween::To([left] { return left; },
                               [self](float value) {
                                   if (self) {
                                       self->count_down = value;
                                   }
                               },
                               0, left)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(true)
                 .SetTarget(this);
    // Runs even without a slider, because its completion is what declines the offer.
    Tween = engine::Tween::To([barAt] { return barAt; },
                              [self](float value) {
                                  if (self && self->countDownSlider) {
                                      self->countDownSlider->SetValue(value);
                                  }
                              },
                              1, left)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(true)
                .SetTarget(this)
                .OnComplete([self] {
                    if (self) {
                        self->ButtonNoThank();
                    }
                });
}

void SaveMe::ButtonOK() {
    if (AdManager* ads = AdManager::Instance.get()) {
        ads->WhitchAd = AdManager::REWARD_REVIVE;
    }
    // The offer no longer runs out while a video is up: the player declines by hand if it does
    // not pay out. With no video to show, it goes on once the loading notice has gone.
    StopCountdown();
    if (ADMgr* ads = ADMgr::instance.get()) {
        const engine::Ref<SaveMe> self(this);
        ads->ShowRewardedVideo(
            [self] {
                if (self) {
                    self->CallBack();
                }
            },
            [self] {
                // A payout clears isCountDown and a decline sets isClickNoThank. Restarting after
                // either would let the bar run out again, and after a payout that would end the
                // revived game.
                if (self && self->isCountDown && !self->isClickNoThank) {
                    self->StartCountdown();
                }
            });
    }
}

void SaveMe::CallBack() {
    isCountDown = false;
    count_down = kOfferSeconds;
    ShowDigit(static_cast<int>(kOfferSeconds));
    Manager* manager = Manager::instance.get();
    if (manager) {
        manager->ReviveCount -= 1;
    }
    ShowRevivesLeft();
    if (Cells* board = Cells::instance.get()) {
        board->EatCellsHalf();
        board->ResetUnique();
    }
    if (manager) {
        // Pieces that fitted nowhere got SetColors(false) from the move check; here they all get
        // true again without a new test of the board.
        for (const engine::Ref<Block>& piece : manager->blocks) {
            if (piece) {
                piece->SetColors(true);
            }
        }
    }
    Hide();
    if (manager) {
        manager->isCanClickHongBao = true;
    }
}

void SaveMe::ButtonNoThank() {
    // The popup's buttons stay live while it pulses shut: a second decline must not end the
    // game a second time.
    if (isClickNoThank) {
        return;
    }
    StopCountdown();
    isClickNoThank = true;
    session->isGameOver = true;
    Manager* manager = Manager::instance.get();
    if (manager) {
        manager->isSaveMe = true;
    }
    Hide();
    if (manager) {
        // An unopened red envelope is forfeited with the game.
        manager->isHaveNotOpen = false;
        manager->isHaveRedEnvelope = false;
        if (manager->RedenvelopeIcon) {
            manager->RedenvelopeIcon->SetActive(false);
        }
        manager->StopShake();
        manager->RestoreAllowances();
        manager->SetTxtEnd(true, true);
        manager->GameOverFunction();
        manager->isCanClickHongBao = true;
    }
    if (ADMgr* ads = ADMgr::instance.get()) {
        ads->ShowInterstitialAd();
    }
}

// Also runs when Show declines without opening, before the pause and the music switch were made;
// the panel is then inactive, so the pulse is skipped.
void SaveMe::Hide() {
    TimeCount::PauseInTimedGame(false);
    if (MusicManager* music = MusicManager::instance.get()) {
        music->Pause(music->audioSourceSave);
        music->Play(music->audioSourceBG, MusicManager::kBackgroundVolume);
    }
    session->idPopup = Data::POPUP_NONE;
    if (Frame && Frame->gameObject().activeSelf()) {
        ClosePopup(imageShadow, Frame->gameObject());
    }
}
