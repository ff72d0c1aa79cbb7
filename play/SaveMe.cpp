#include "play/SaveMe.h"

#include "ads/ADMgr.h"
#include "board/Data.h"
#include "infra/MusicManager.h"
#include "infra/SceneInstance.h"
#include "play/Manager.h"
#include "play/TimeCount.h"
#include "screens/Setting.h"

namespace {

constexpr int32_t kAllowance = 3;  // refreshes and revives a new game starts with
constexpr float kBackgroundVolume = 0.5f;

}  // namespace

void SaveMe::Awake() {
    RegisterSceneInstance(instance, *this);
}

void SaveMe::Show() {
    if (Manager* manager = Manager::instance.get()) {
        manager->isCanClickHongBao = false;
    }
    isClickNoThank = false;
    count_down = 7;
    ButtonNoThank();
}

void SaveMe::ButtonNoThank() {
    isClickNoThank = true;
    Data::isGameOver = true;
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
        manager->ChangeCount = kAllowance;
        manager->SetChangeCountText(kAllowance);
        manager->ReviveCount = kAllowance;
        manager->SetTxtEnd(true, true);
        manager->GameOverFunction();
        manager->isCanClickHongBao = true;
    }
    if (ADMgr* ads = ADMgr::instance.get()) {
        ads->ShowInterstitialAd();
    }
}

void SaveMe::Hide() {
    if (Data::idTypeGame == 9) {
        if (TimeCount* countdown = TimeCount::instance.get()) {
            countdown->PauseTime(false);
        }
    }
    if (MusicManager* music = MusicManager::instance.get()) {
        music->Pause(music->audioSourceSave);
        music->Play(music->audioSourceBG, kBackgroundVolume);
    }
    Data::idPopup = 0;
    if (Frame) {
        ClosePopup(imageShadow, Frame->gameObject());
    }
}
