/*
 * Sends the stored best score and the player's name in one GET request, and feeds the answer to
 * the score store and the leaderboard popup. Request opens the board and gets its address from
 * RequestUrl; a good reply goes on to RequestSuccess, and problems end in Fail. The request id
 * travels along the whole path, because the popup is touched just for kRequestShowBoard. Keys and
 * names come from the shared session, whose variant can change while a request is running.
 */
#include "screens/DataServer.h"

#include "board/Data.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "infra/PlayerPrefs.h"
#include "infra/SceneInstance.h"
#include "play/Manager.h"
#include "screens/LeaderBoard.h"
#include "screens/LeaderBoardData.h"
#include "screens/PlayerName.h"

using Utilities::PlayerPrefs;

namespace {

constexpr int32_t kAvatar = 0;  // the game has no avatars
constexpr int32_t kAround = 4;  // neighbours asked for on each side

}  // namespace

void DataServer::Awake() {
    if (RegisterKeptAcrossLoads(instance, *this)) {
        LeaderboardRequests::Register(*this, *this);
    }
}

std::string DataServer::RequestUrl(const GameSession& game) {
    const std::string base = engine::Settings::Get(kSettingBaseUrl, "");
    if (base.empty()) {
        return "";
    }
    const int32_t best = PlayerPrefs::GetInt(game.KEY_BEST_SCORE, 0);
    // The path is appended to the base as it stands, hence the slash the base must end in. A
    // variant with no stored best submits 0.
    return base + kScorePath + "?" +
           engine::Http::EncodeForm({{"ime", engine::Platform().DeviceUniqueIdentifier()},
                                     {"name_game", game.NAME_GAME},
                                     {"mode_game", "Normal"},
                                     {"score", std::to_string(best)},
                                     {"player_name", PlayerName::Clean(game.namePlayer)},
                                     {"avt", std::to_string(kAvatar)},
                                     {"around", std::to_string(kAround)}});
}

void DataServer::Fail(int32_t idAction, const std::string& why) {
    engine::Log::Error("leaderboard: " + why);
    if (idAction != kRequestShowBoard) {
        return;
    }
    if (LeaderBoard* board = LeaderBoard::instance.get()) {
        board->SetActiveLoading(false);
        board->SetActiveNoti(true);
    }
}

void DataServer::Request(int32_t idAction, SessionRef game) {
    if (idAction == kRequestShowBoard) {
        // The board opens before the address is checked, so a missing server setting also ends in
        // a visible notice. Show also saves the popup id that closing the notice puts back.
        if (LeaderBoard* board = LeaderBoard::instance.get()) {
            board->Show();
        }
    }
    const std::string url = RequestUrl(*game);
    if (url.empty()) {
        return Fail(idAction, std::string("no score server configured (") + kSettingBaseUrl + ")");
    }
    // An answer for another variant than the one now selected would raise the wrong best.
    const std::string asked = game->NAME_GAME;
    // The reply may arrive after this object is gone, so self is tested first. asked is a copy of
    // the name, while game still reads the live session, so comparing the two reveals a variant
    // change.
    engine::Http::Get(url, [self = engine::Ref<DataServer>(this), idAction, asked,
                            game](const engine::HttpResponse& response) {
        if (!self) {
            return;
        }
        if (asked != game->NAME_GAME) {
            engine::Log::Diagnostic(engine::LogLevel::Info, "leaderboard: answer for " + asked +
                                                                " dropped; variant changed");
            return;
        }
        if (!response.ok()) {
            const std::string why =
                response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
            return Fail(idAction, "score server failed: " + why);
        }
        self->RequestSuccess(response.body, idAction, *game);
    });
}

void DataServer::RequestSuccess(const std::string& body, int32_t idAction,
                                const GameSession& game) {
    // Kept before parsing, so text also holds a body that turns out to be unreadable.
    text = body;
    std::string problem;
    const auto data = LeaderBoardData::FromJson(body, &problem);
    if (!data) {
        return Fail(idAction, "score server answer unreadable: " + problem);
    }
    // With 500 stored, an answer of 800 stores 800; one of 300, or one without a score (read as
    // 0), changes nothing. A Manager is told if there is one, but the store is written either way.
    if (PlayerPrefs::GetInt(game.KEY_BEST_SCORE, 0) < data->score) {
        if (Manager* manager = Manager::instance.get()) {
            manager->SynchronizedBestScore(data->score);
        }
        PlayerPrefs::SetInt(game.KEY_BEST_SCORE, data->score);
        PlayerPrefs::Flush();
    }
    if (idAction == kRequestShowBoard) {
        if (LeaderBoard* board = LeaderBoard::instance.get()) {
            board->SetData(data->pre_player, data->score, data->current_position, data->avt);
        }
    }
}
