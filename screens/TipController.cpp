/*
 * Introduces the item of the timed or bomb variant in a popup. Start picks the artwork from the
 * session's variant, so the session must be set before it runs. SetActive then keeps the session's
 * popup id, the stored seen flag and the timed game's countdown in step with the popup.
 */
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
    // Called after the sprite is assigned, since the size is taken from it.
    image->SetNativeSize();
}

}  // namespace

void TipController::Awake() {
    if (RegisterSceneInstance(instance, *this)) {
        ItemTipPopup::Register(*this, *this);
    }
}

void TipController::Start() {
    if (session->idTypeGame == Data::VARIANT_TIMED) {
        ShowSprite(icon, timeIcon);
        ShowSprite(txt, timeTxt);
    } else if (session->idTypeGame == Data::VARIANT_BOMBS) {
        ShowSprite(icon, bombIcon);
        ShowSprite(txt, bombTxt);
    }
}

void TipController::SetActive(bool isActive) {
    if (isActive) {
        if (frame) {
            OpenPopup(blackImage, *frame);
        }
        session->idPopup = Data::POPUP_ITEM_TIP;
        // Seen from the moment it opens: a player who quits with the tip open never sees it
        // again.
        if (session->idTypeGame == Data::VARIANT_TIMED) {
            session->isTipTime = true;
            Utilities::PlayerPrefs::SetBool(Data::KEY_TIP_TIME, true);
        } else if (session->idTypeGame == Data::VARIANT_BOMBS) {
            session->isTipBoomb = true;
            Utilities::PlayerPrefs::SetBool(Data::KEY_TIP_BOOMB, true);
        }
        Utilities::PlayerPrefs::Flush();
    } else if (frame) {
        // The popup id is cleared by the callback given to ClosePopup; the lambda copies the
        // session handle, so it does not rely on this object.
        ClosePopup(blackImage, *frame, [game = session] { game->idPopup = Data::POPUP_NONE; });
    } else {
        // With no panel there is nothing to close, so the id is cleared at once.
        session->idPopup = Data::POPUP_NONE;
    }
    if (session->idTypeGame == Data::VARIANT_TIMED) {
        if (TimeCount* countdown = TimeCount::instance.get()) {
            // Opening passes true and holds the countdown; closing passes false and lets it run.
            countdown->PauseTime(isActive);
        }
    }
}
