#include "screens/Setting.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "board/Data.h"
#include "board/PlayerComfort.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "infra/AudioSwitches.h"
#include "infra/MusicManager.h"
#include "infra/PlayerPrefs.h"
#include "infra/SceneInstance.h"
#include "play/ComfortView.h"
#include "play/Manager.h"
#include "play/Popup.h"
#include "play/TimeCount.h"
#include "screens/DataServer.h"

namespace {

void ShowComfortNow() {
    if (ComfortView* view = ComfortView::instance.get()) {
        view->Apply();
    }
}

// The lift as the slider shows and stores it: to a tenth of a unit.
float LiftStep(float lift) {
    return std::round(lift * 10) / 10;
}

std::string LiftText(float lift) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", LiftStep(lift));
    return text;
}

void SetCanClickHongBao(bool canClick) {
    if (Manager* manager = Manager::instance.get()) {
        manager->isCanClickHongBao = canClick;
    }
}

}  // namespace

void Setting::Awake() {
    if (RegisterSceneInstance(instance, *this)) {
        SettingsPopup::Register(*this, *this);
    }
}

void Setting::Start() {
    ShowSwitches();
}

void Setting::ShowSwitches() {
    if (sprSoundOff) {
        sprSoundOff->enabled = AudioSwitches::isSound <= 0;
    }
    if (sprMusicOff) {
        sprMusicOff->enabled = AudioSwitches::isMusic <= 0;
    }
    if (txtColourBlind) {
        txtColourBlind->text = PlayerComfort::IsColourBlind() ? "ON" : "OFF";
    }
    const float lift = PlayerComfort::LiftDistance();
    if (sliderLift && LiftStep(sliderLift->value()) != LiftStep(lift)) {
        sliderLift->SetValue(lift);
    }
    if (txtLift) {
        txtLift->text = LiftText(lift);
    }
    if (txtRefreshSide) {
        txtRefreshSide->text = PlayerComfort::IsRefreshOnRight() ? "RIGHT" : "LEFT";
    }
}

void Setting::SetActive(bool isActive) {
    SetCanClickHongBao(!isActive);
    TimeCount::PauseInTimedGame(isActive);
    if (!frame) {
        return;
    }
    if (isActive) {
        OpenPopup(blackImage, *frame);
    } else {
        ClosePopup(blackImage, *frame);
    }
}

void Setting::ResumeButton() {
    session->isPauseGame = false;
    session->isPlayEffect = false;
    session->idPopup = Data::POPUP_NONE;
    SetActive(false);
}

void Setting::ReSetButton() {
    if (Manager* manager = Manager::instance.get()) {
        // The abandoned game's best counts as much as a finished game's: without this the new
        // game would read back the old stored best and the beaten one would be lost.
        if (manager->score > Utilities::PlayerPrefs::GetInt(session->KEY_BEST_SCORE, 0)) {
            Utilities::PlayerPrefs::SetInt(session->KEY_BEST_SCORE, manager->score);
            Utilities::PlayerPrefs::Flush();
        }
        manager->RestoreAllowances();
        manager->ResetButton();
    }
    session->isPauseGame = false;
    session->isPlayEffect = false;
    session->idPopup = Data::POPUP_NONE;
    SetActive(false);
}

void Setting::RankButton() {
    if (DataServer* server = DataServer::instance.get()) {
        server->Request(DataServer::kRequestShowBoard, session);
    }
}

void Setting::HomeButton() {
    engine::Tween::KillAll(false);
    Manager* manager = Manager::instance.get();
    if (manager && !session->isGameOver) {
        manager->SaveGameData();
    }
    SetActive(false);
    // A second save, whether or not the game is over. The popup cannot be opened once a game
    // has ended (the game is paused from its end until a new one starts), so this never brings
    // a finished game back.
    if (manager) {
        manager->SaveGameData();
    }
    engine::Platform().Quit();
}

void Setting::RateButton() {
    engine::Platform().OpenURL(Data::LINK_RATE());
}

void Setting::ExitButton() {
    engine::Platform().Quit();
}

void Setting::Policy() {
    engine::Platform().OpenURL(Data::LINK_POLICY());
}

void Setting::SoundButton() {
    AudioSwitches::isSound = AudioSwitches::isSound == 0 ? 1 : 0;
    ShowSwitches();
    Utilities::PlayerPrefs::SetInt(Data::KEY_SOUND, AudioSwitches::isSound);
    Utilities::PlayerPrefs::Flush();
}

void Setting::MusicButton() {
    MusicManager* music = MusicManager::instance.get();
    if (AudioSwitches::isMusic != 0) {
        AudioSwitches::isMusic = 0;
        if (music && music->IsPlaying(music->audioSourceBG)) {
            music->Pause(music->audioSourceBG);
        }
    } else {
        AudioSwitches::isMusic = 1;
        if (music && !music->IsPlaying(music->audioSourceBG)) {
            // At the level it plays at everywhere: also after a start with the music off, which
            // never started the player, so its own level is still the full one.
            music->Play(music->audioSourceBG, MusicManager::kBackgroundVolume);
        }
    }
    ShowSwitches();
    Utilities::PlayerPrefs::SetInt(Data::KEY_MUSIC, AudioSwitches::isMusic);
    Utilities::PlayerPrefs::Flush();
}

void Setting::ColourBlindButton() {
    PlayerComfort::SetColourBlind(!PlayerComfort::IsColourBlind());
    ShowSwitches();
    ShowComfortNow();
}

// A drag moves the slider every frame: the store is written only when the tenth shown changes.
void Setting::LiftChanged(float lift) {
    if (LiftStep(lift) != LiftStep(PlayerComfort::LiftDistance())) {
        PlayerComfort::SetLiftDistance(LiftStep(lift));
    }
    ShowSwitches();
}

void Setting::RefreshSideButton() {
    PlayerComfort::SetRefreshOnRight(!PlayerComfort::IsRefreshOnRight());
    ShowSwitches();
    ShowComfortNow();
}
