/*
 * Runs the main menu: a staggered entry animation, the choice of a variant, and an exit animation
 * that ends in loading the play scene. isEndEffect links these steps: it turns true when the entry
 * is over, and GotoGame accepts a choice only then and clears it again. The side buttons open the
 * settings, leaderboard and share features through their shared instances. The back key acts on
 * session->idPopup, the id of the popup now open.
 */
#include "screens/Menu.h"

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "infra/AudioSwitches.h"
#include "infra/MusicManager.h"
#include "screens/DataServer.h"
#include "screens/LeaderBoard.h"
#include "screens/Setting.h"
#include "screens/Share.h"

namespace {

using engine::Ease;
using engine::RectTransform;
using engine::Tween;

constexpr float kMenuMusicVolume = 1;
constexpr int kFrameRate = 60;

constexpr float kTopRestY = -160;
constexpr float kRotateOutX = 155;
constexpr float kExitSideX = 355;
constexpr engine::Vec2 kOnlyVariantButton{0, 290};  // button88 before the tutorial is played
constexpr engine::Vec2 kCharacterExit{700, -315};
constexpr float kCharacterExitScale = 2;

constexpr float kExitDelay = 0.4f;  // after a variant is chosen
constexpr float kFadeDelay = 1.4f;  // after the exit animation starts
constexpr float kFadeSeconds = 0.5f;

// One axis of the anchored position.
Tween AnchorAxis(RectTransform& rect, bool isX, float to, float duration) {
    // Both lambdas hold rect by reference, so the rect has to live as long as the tween runs.
    return Tween::To(
               [&rect, isX] { return isX ? rect.anchoredPosition.x : rect.anchoredPosition.y; },
               [&rect, isX](float v) {
                   (isX ? rect.anchoredPosition.x : rect.anchoredPosition.y) = v;
               },
               to, duration)
        .SetTarget(&rect);
}

Tween ScaleTo(RectTransform& rect, float to, float duration, float delay, Ease ease) {
    return Tween::Scale(rect.transform(), to, duration).SetDelay(delay).SetEase(ease);
}

bool HasTutorialBeenStarted(const GameSession& session) {
    return session.countHelp > 0;
}

}  // namespace

void Menu::Awake() {
    session->InitStatic();
}

void Menu::Start() {
    MusicManager* music = MusicManager::instance.get();
    // Music that is already playing is left alone, so entering the menu does not restart the
    // track.
    if (AudioSwitches::isMusic == 1 && music && !music->IsPlaying(music->audioSourceBG)) {
        music->Play(music->audioSourceBG, kMenuMusicVolume);
    }
    isEndEffect = false;
    EntryAnimation();
    engine::Time::SetTargetFrameRate(kFrameRate);
}

void Menu::EntryAnimation() {
    // The entry is all or nothing: with one part missing no tween starts, and isEndEffect stays
    // false, so GotoGame ignores choices.
    if (!top || !title || !bottom || !character || !button88 || !buttonBomb || !buttonRotate ||
        !button1010 || !buttonRank || !buttonRate || !buttonShare || !buttonSetting) {
        return;
    }
    AnchorAxis(*character, false, 0, 0.8f).SetEase(Ease::OutBack);
    AnchorAxis(*top, false, kTopRestY, 0.5f).SetDelay(0.2f);
    AnchorAxis(*bottom, false, 0, 0.3f).SetDelay(0.2f);
    ScaleTo(*title, 1, 0.8f, 0.3f, Ease::OutBack);
    // Until countHelp is above 0 the player is offered button88 alone, moved to its own place; the
    // other three variant buttons are switched off.
    const bool allVariants = HasTutorialBeenStarted(*session);
    button1010->gameObject().SetActive(allVariants);
    buttonRotate->gameObject().SetActive(allVariants);
    buttonBomb->gameObject().SetActive(allVariants);
    if (allVariants) {
        ScaleTo(*button1010, 1, 0.8f, 0.5f, Ease::OutBack);
        ScaleTo(*buttonRotate, 1, 0.8f, 0.7f, Ease::OutBack);
        // The two side buttons start to grow at 0.7 s and slide apart from 0.9 s, one to x = 155
        // and the other to x = -155.
        AnchorAxis(*buttonRotate, true, kRotateOutX, 0.6f).SetDelay(0.9f);
        ScaleTo(*buttonBomb, 1, 0.8f, 0.7f, Ease::OutBack);
        AnchorAxis(*buttonBomb, true, -kRotateOutX, 0.6f).SetDelay(0.9f);
    } else {
        button88->anchoredPosition = kOnlyVariantButton;
    }
    ScaleTo(*button88, 1, 0.6f, 0.5f, Ease::OutBack);
    ScaleTo(*buttonRank, 1, 0.3f, 0.8f, Ease::OutBack);
    ScaleTo(*buttonRate, 1, 0.3f, 1.0f, Ease::OutBack);
    ScaleTo(*buttonShare, 1, 0.3f, 1.2f, Ease::OutBack);
    // This tween ends last, at 1.4 + 0.3 = 1.7 s; the side buttons' slides end at 1.5 s. Its
    // completion therefore marks the end of the whole entry. If delays or durations change, the
    // callback must stay on the tween that finishes last.
    ScaleTo(*buttonSetting, 1, 0.3f, 1.4f, Ease::OutBack)
        .OnComplete([self = engine::Ref<Menu>(this)] {
            if (self) {
                self->isEndEffect = true;
            }
        });
}

void Menu::GotoGame(int typeBlock) {
    if (!isEndEffect) {
        return;
    }
    // Cleared at once, so a second tap during the exit cannot choose another variant or start a
    // second scene load.
    isEndEffect = false;
    // The variant is set before Init, the same order the loading screen uses.
    session->idTypeGame = typeBlock;
    session->Init();
    Tween::DelayedCall(
        kExitDelay,
        [self = engine::Ref<Menu>(this)] {
            if (self) {
                self->ExitAnimation();
            }
        },
        this);
}

void Menu::ExitAnimation() {
    // Unlike the entry, the exit tests each part separately, so a missing one is skipped and the
    // scene change still follows.
    for (RectTransform* small :
         {buttonRank.get(), buttonRate.get(), buttonShare.get(), buttonSetting.get()}) {
        if (small) {
            ScaleTo(*small, 0, 0.6f, 0, Ease::InBack);
        }
    }
    // The other variant buttons were shown under this same condition, so there is nothing to
    // shrink otherwise.
    if (HasTutorialBeenStarted(*session)) {
        if (buttonRotate) {
            ScaleTo(*buttonRotate, 0, 0.4f, 0, Ease::InBack);
            AnchorAxis(*buttonRotate, true, kExitSideX, 0.4f);
        }
        if (button1010) {
            ScaleTo(*button1010, 0, 0.6f, 0, Ease::InBack);
        }
        if (buttonBomb) {
            ScaleTo(*buttonBomb, 0, 0.4f, 0, Ease::InBack);
            AnchorAxis(*buttonBomb, true, -kExitSideX, 0.4f);
        }
    }
    if (button88) {
        ScaleTo(*button88, 0, 0.8f, 0.3f, Ease::InBack);
    }
    if (character) {
        Tween::Scale(character->transform(), kCharacterExitScale, 1).SetDelay(0.4f);
        Tween::AnchorPos(*character, kCharacterExit, 1).SetDelay(0.4f);
    }
    if (title) {
        ScaleTo(*title, 0, 1, 0.4f, Ease::InBack);
    }
    // The character and the title finish at 0.4 + 1 = 1.4 s, just when this call starts the fade.
    Tween::DelayedCall(
        kFadeDelay,
        [fade = blackIn] {
            if (!fade) {
                engine::SceneManager::LoadScene(kPlayScene);
                return;
            }
            // The image has to be active before the tint so that the darkening is visible; the
            // scene loads when it is fully black.
            fade->gameObject().SetActive(true);
            Tween::Tint(*fade, engine::Color{0, 0, 0, 1}, kFadeSeconds).OnComplete([] {
                engine::SceneManager::LoadScene(kPlayScene);
            });
        },
        this);
}

void Menu::SettingClick() {
    // This id makes the back key resume from the settings instead of quitting.
    session->idPopup = Data::POPUP_SETTINGS;
    if (Setting* setting = Setting::instance.get()) {
        setting->SetActive(true);
    }
}

void Menu::RateClick() {
    engine::Platform().OpenURL(Data::LINK_RATE());
}

void Menu::LeaderBoardClick() {
    if (DataServer* server = DataServer::instance.get()) {
        // Request opens the board in its loading state itself, before the answer arrives.
        server->Request(DataServer::kRequestShowBoard, session);
    }
}

void Menu::ShareClick() {
    if (Share* share = Share::instance.get()) {
        share->ShareClick(false);
    }
}

void Menu::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        OnBackKey();
    }
}

void Menu::OnBackKey() {
    // Each popup id leads to the way that popup closes. The notice and the rename field have ids
    // of their own, so back closes that layer and does not call Hide on the board.
    switch (session->idPopup) {
        case Data::POPUP_SETTINGS:
            if (Setting* setting = Setting::instance.get()) {
                setting->ResumeButton();
            }
            break;
        case Data::POPUP_LEADERBOARD:
            if (LeaderBoard* board = LeaderBoard::instance.get()) {
                board->Hide();
            }
            break;
        case Data::POPUP_LEADERBOARD_NOTICE:
            if (LeaderBoard* board = LeaderBoard::instance.get()) {
                board->SetActiveNoti(false);
            }
            break;
        case Data::POPUP_LEADERBOARD_RENAME:
            if (LeaderBoard* board = LeaderBoard::instance.get()) {
                board->SetActiveRename(false);
            }
            break;
        // Back is swallowed for this id; without the case it would fall to the default and quit.
        case Data::POPUP_UNUSED_6:
            break;
        default:
            // Reached when no popup is open, and also for an id without a case here, so a new
            // popup on the menu needs its own case.
            engine::Platform().Quit();
            break;
    }
}

void Menu::OnApplicationPause(bool paused) {
    // Returning to the foreground sets the flag again if something had cleared it; going to the
    // background changes nothing.
    if (!paused && !session->isAllowShowVideo) {
        session->isAllowShowVideo = true;
    }
}
