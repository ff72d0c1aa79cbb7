#include "screens/LeaderBoard.h"

#include "board/Data.h"
#include "infra/SceneInstance.h"
#include "infra/SoundManager.h"
#include "screens/Setting.h"

void LeaderBoard::Awake() {
    RegisterSceneInstance(instance, *this);
}

void LeaderBoard::Show() {
    if (imageShadow) {
        imageShadow->enabled = true;
    }
    if (loadingObject) {
        loadingObject->SetActive(true);
    }
    idPopupPre = Data::idPopup;
    Data::idPopup = Data::POPUP_LEADERBOARD;
}

void LeaderBoard::Hide() {
    Data::isPlayEffect = true;
    auto closed = [this] {
        SoundManager::PlaySound("dialog", 0.6f);
        if (imageShadow) {
            imageShadow->enabled = false;
        }
        for (const engine::Ref<engine::GameObject>& part : {Frame, loadingObject, noti}) {
            if (part) {
                part->SetActive(false);
            }
        }
        Data::idPopup = idPopupPre;
        Data::isPlayEffect = false;
    };
    if (Frame) {
        PulsePopup(Frame->transform(), [self = engine::Ref<LeaderBoard>(this), closed] {
            if (self) {
                closed();
            }
        });
    } else {
        closed();
    }
}

void LeaderBoard::SetActiveNoti(bool isActive) {
    Data::idPopup = isActive ? 4 : idPopupPre;
    if (!noti) {
        return;
    }
    if (isActive) {
        OpenPopup(imageShadow, *noti);
    } else {
        ClosePopup(imageShadow, *noti);
    }
}

void LeaderBoard::SetActiveRename(bool isActive) {
    if (inputField) {
        inputField->SetText(Data::namePlayer);
        inputField->gameObject().SetActive(isActive);
    }
    if (okRename) {
        okRename->gameObject().SetActive(isActive);
    }
    if (renameButton) {
        renameButton->SetActive(!isActive);
    }
    Data::idPopup = isActive ? 5 : 3;
}
