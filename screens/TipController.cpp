#include "screens/TipController.h"

#include "board/Data.h"
#include "infra/PlayerPrefs.h"
#include "infra/SceneInstance.h"
#include "play/TimeCount.h"
#include "screens/Setting.h"

namespace {

void ShowSprite(const engine::Ref<engine::Image>& image, const engine::SpritePtr& sprite) {
    if (!image) {
        return;
    }
    image->sprite = sprite;
    image->SetNativeSize();
}

}  // namespace

void TipController::Awake() {
    RegisterSceneInstance(instance, *this);
}

void TipController::Start() {
    if (Data::idTypeGame == 9) {
        ShowSprite(icon, timeIcon);
        ShowSprite(txt, timeTxt);
    } else if (Data::idTypeGame == 11) {
        ShowSprite(icon, bombIcon);
        ShowSprite(txt, bombTxt);
    }
}

void TipController::SetActive(bool isActive) {
    if (isActive) {
        if (frame) {
            OpenPopup(blackImage, *frame);
        }
        Data::idPopup = 11;
        // Seen from the moment it opens: a player who quits with the tip open never sees it
        // again.
        if (Data::idTypeGame == 9) {
            Data::isTipTime = true;
            Utilities::PlayerPrefs::SetBool(Data::KEY_TIP_TIME, true);
        } else if (Data::idTypeGame == 11) {
            Data::isTipBoomb = true;
            Utilities::PlayerPrefs::SetBool(Data::KEY_TIP_BOOMB, true);
        }
        Utilities::PlayerPrefs::Flush();
    } else if (frame) {
        ClosePopup(blackImage, *frame, [] { Data::idPopup = 0; });
    } else {
        Data::idPopup = 0;
    }
    if (Data::idTypeGame == 9) {
        if (TimeCount* countdown = TimeCount::instance.get()) {
            countdown->PauseTime(isActive);
        }
    }
}
