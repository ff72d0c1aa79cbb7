/*
 * Mirrors the running and best score into two text fields and opens the settings and red-envelope
 * popups. Awake registers the object as the ScoreHeader through which the values are pushed. Both
 * buttons share one guard, the session's isPauseGame and isPlayEffect flags.
 */
#include "screens/GamePlayUI.h"

#include <string>

#include "board/Data.h"
#include "engine/core/GameObject.h"
#include "infra/PlayerPrefs.h"
#include "infra/SceneInstance.h"
#include "rewards/Tanchuang.h"
#include "screens/Setting.h"

void GamePlayUI::Awake() {
    if (RegisterSceneInstance(instance, *this)) {
        ScoreHeader::Register(*this, *this);
    }
}

void GamePlayUI::Score(int32_t value) {
    score = value;
    if (txtScore) {
        txtScore->text = std::to_string(value);
    }
}

void GamePlayUI::Best(int32_t value) {
    bestScore = value;
    if (txtBest) {
        txtBest->text = std::to_string(value);
    }
}

void GamePlayUI::ResetScore() {
    // Read again for each new game, because the key belongs to the session's current variant.
    bestScore = Utilities::PlayerPrefs::GetInt(session->KEY_BEST_SCORE, 0);
    Score(0);
    Best(bestScore);
}

void GamePlayUI::SettingClick() {
    if (session->isPauseGame || session->isPlayEffect) {
        return;
    }
    // With both flags raised, another click on either header button stops at its guard.
    session->isPlayEffect = true;
    session->idPopup = Data::POPUP_SETTINGS;
    session->isPauseGame = true;
    if (Setting* settings = Setting::instance.get()) {
        settings->SetActive(true);
    }
}

void GamePlayUI::RedEnvelopClick() {
    if (session->isPauseGame || session->isPlayEffect) {
        return;
    }
    // The settings id: the back key then resumes as from the settings popup.
    session->idPopup = Data::POPUP_SETTINGS;
    if (Tanchuang* popup = Tanchuang::instance.get()) {
        popup->ShowTC();
    }
}
