#include "screens/TipController.h"

#include "board/Data.h"
#include "infra/PlayerPrefs.h"
#include "infra/SceneInstance.h"
#include "play/Popup.h"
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
    if (RegisterSceneInstance(instance, *this)) {
        ItemTipPopup::Register(*this, *this);
    }
}

void TipController::Start() {
    if (Data::idTypeGame == Data::VARIANT_TIMED) {
        ShowSprite(icon, timeIcon);
        ShowSprite(txt, timeTxt);
    } else if (Data::idTypeGame == Data::VARIANT_BOMBS) {
        ShowSprite(icon, bombIcon);
        ShowSprite(txt, bombTxt);
    }
}

void TipController::SetActive(bool isActive) {
    if (isActive) {
        if (frame) {
            OpenPopup(blackImage, *frame);
        }
        Data::idPopup = Data::POPUP_ITEM_TIP;
        // Seen from the moment it opens: a player who quits with the tip open never sees it
        // again.
        if (Data::idTypeGame == Data::VARIANT_TIMED) {
            Data::isTipTime = true;
            Utilities::PlayerPrefs::SetBool(Data::KEY_TIP_TIME, true);
        } else if (Data::idTypeGame == Data::VARIANT_BOMBS) {
            Data::isTipBoomb = true;
            Utilities::PlayerPrefs::SetBool(Data::KEY_TIP_BOOMB, true);
        }
        Utilities::PlayerPrefs::Flush();
    } else if (frame) {
        ClosePopup(blackImage, *frame, [] { Data::idPopup = Data::POPUP_NONE; });
    } else {
        Data::idPopup = Data::POPUP_NONE;
    }
    if (Data::idTypeGame == Data::VARIANT_TIMED) {
        if (TimeCount* countdown = TimeCount::instance.get()) {
            countdown->PauseTime(isActive);
        }
    }
}
