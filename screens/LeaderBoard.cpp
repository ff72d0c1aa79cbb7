/*
 * Drives the leaderboard popup through its loading, table, notice and rename states. Show starts
 * the loading state, after which either SetData fills and reveals the panel or SetActiveNoti
 * reports a failure. The state is shared with the back key through session->idPopup, so each
 * transition must write the matching id. Hide closes everything after a pulse, and OKRename stores
 * a new name and asks DataServer for the table again.
 */
#include "screens/LeaderBoard.h"

#include <algorithm>

#include "board/Data.h"
#include "engine/storage/EngineStorage.h"
#include "infra/SceneInstance.h"
#include "infra/SoundManager.h"
#include "play/Popup.h"
#include "screens/DataServer.h"
#include "screens/PlayerName.h"
#include "screens/Setting.h"

namespace {

const engine::Color kRefusedTint{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};

}  // namespace

void LeaderBoard::Awake() {
    if (RegisterSceneInstance(instance, *this)) {
        LeaderboardPopup::Register(*this, *this);
    }
}

void LeaderBoard::Show() {
    if (imageShadow) {
        imageShadow->enabled = true;
    }
    SetActiveLoading(true);
    // The current id must be saved before the next line overwrites it; Hide and
    // SetActiveNoti(false) put it back.
    idPopupPre = session->idPopup;
    session->idPopup = Data::POPUP_LEADERBOARD;
}

engine::SpritePtr LeaderBoard::Heading() const {
    switch (session->idTypeGame) {
        case Data::VARIANT_BOMBS:
            return titleBomb;
        case Data::VARIANT_CLASSIC_10:
        // Before a variant is chosen (the menu) the board's name and best score are the
        // 10 x 10 game's, so is its heading.
        case Data::VARIANT_NONE:
            return title1010;
        case Data::VARIANT_TIMED:
            return titleTime;
        default:
            return title88;
    }
}

void LeaderBoard::SetData(const std::vector<LeaderBoardData::Player>& list, int32_t scorePlayer,
                          int32_t playerPos, int32_t playerIDAvatar) {
    session->isPlayEffect = true;
    if (title) {
        title->sprite = Heading();
        title->SetNativeSize();
    }
    if (Frame) {
        Frame->SetActive(true);
        PulsePopup(Frame->transform());
    }
    SetActiveLoading(false);
    if (noti) {
        noti->SetActive(false);
    }
    // The last entry of hiScores is the player's own row, so it is filled separately and left out
    // of the table loop below.
    if (!hiScores.empty() && hiScores.back()) {
        HiScore& own = *hiScores.back();
        own.gameObject().SetActive(true);
        own.setStt(playerPos);
        // The stored name wins; the session's name is the fallback when nothing is stored under
        // the key.
        own.setName(engine::EngineStorage::GetString(Data::KEY_NAME_PLAYER, session->namePlayer));
        own.setScore(scorePlayer);
        own.setAvt(playerIDAvatar);
    }
    // The empty case is tested because size() is unsigned and 0 - 1 would wrap to a huge count.
    // With 11 entries there are 10 table rows, and a list of 7 fills the first 7.
    const std::size_t rows = hiScores.empty() ? 0 : hiScores.size() - 1;
    const std::size_t n = std::min(list.size(), rows);
    for (std::size_t i = 0; i < n; ++i) {
        if (HiScore* row = hiScores[i].get()) {
            row->gameObject().SetActive(true);
            row->setName(list[i].player_name);
            row->setScore(list[i].score);
            row->setAvt(list[i].avt);
        }
    }
    session->isPlayEffect = false;
}

void LeaderBoard::Hide() {
    // Stays raised during the pulse and drops in closed, once the parts are hidden and the popup
    // id is restored.
    session->isPlayEffect = true;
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
        session->idPopup = idPopupPre;
        session->isPlayEffect = false;
    };
    if (Frame) {
        // closed works through a raw this, so the callback runs it after checking that the board
        // still exists.
        PulsePopup(Frame->transform(), [self = engine::Ref<LeaderBoard>(this), closed] {
            if (self) {
                closed();
            }
        });
    } else {
        closed();
    }
}

void LeaderBoard::SetActiveLoading(bool isActive) {
    if (loadingObject) {
        loadingObject->SetActive(isActive);
    }
}

void LeaderBoard::SetActiveNoti(bool isActive) {
    // Written before the test for noti, so the back key's id changes even when the scene has no
    // notice object.
    session->idPopup = isActive ? Data::POPUP_LEADERBOARD_NOTICE : idPopupPre;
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
        // The field is reset to the current name on closing as well as on opening, which discards
        // typed text that was not confirmed.
        inputField->SetText(session->namePlayer);
        inputField->gameObject().SetActive(isActive);
    }
    if (okRename) {
        okRename->gameObject().SetActive(isActive);
    }
    if (renameButton) {
        renameButton->SetActive(!isActive);
    }
    // Runs after the text was replaced, so the confirm button matches the name now in the field.
    ChangeValueInput();
    session->idPopup = isActive ? Data::POPUP_LEADERBOARD_RENAME : Data::POPUP_LEADERBOARD;
}

void LeaderBoard::ChangeValueInput() {
    // Counted as it will be stored: characters that are dropped do not make a name long enough.
    const bool accepted =
        inputField &&
        PlayerName::Utf16Length(PlayerName::Clean(inputField->text())) >= kMinNameLength;
    if (okRename) {
        okRename->interactable = accepted;
    }
    if (imgOkRename) {
        imgOkRename->color = accepted ? engine::Color::White() : kRefusedTint;
    }
}

void LeaderBoard::OKRename() {
    const std::string name = inputField ? PlayerName::Clean(inputField->text()) : "";
    // Checked again here, so a short name is refused even if this is called while the button is
    // disabled. A missing field gives an empty name and is refused too.
    if (PlayerName::Utf16Length(name) < kMinNameLength) {
        return;
    }
    // The session's name is set first because SetActiveRename copies it into the field and the
    // request sends it. The stored copy is what SetData shows in the own row.
    session->namePlayer = name;
    engine::EngineStorage::SetString(Data::KEY_NAME_PLAYER, name);
    engine::EngineStorage::Save();
    SetActiveRename(false);
    if (DataServer* server = DataServer::instance.get()) {
        server->Request(DataServer::kRequestShowBoard, session);
    }
}
