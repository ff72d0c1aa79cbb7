#include "screens/GamePlayUI.h"

#include <string>

#include "board/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "infra/PlayerPrefs.h"
#include "infra/SceneInstance.h"
#include "screens/Setting.h"

void GamePlayUI::Awake() {
    RegisterSceneInstance(instance, *this);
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
    bestScore = Utilities::PlayerPrefs::GetInt(Data::KEY_BEST_SCORE, 0);
    Score(0);
    Best(bestScore);
}

void GamePlayUI::SettingClick() {
    if (Data::isPauseGame || Data::isPlayEffect) {
        return;
    }
    Data::isPlayEffect = true;
    Data::idPopup = 1;
    Data::isPauseGame = true;
    if (Setting* settings = Setting::instance.get()) {
        settings->SetActive(true);
    }
}

void GamePlayUI::RedEnvelopClick() {
    engine::Log::Info("RedEnvelopClick: no red-envelope popup");
}
