// Loads arbitrary bytes as the saved game of a variant into the real play scene on the headless
// backend, then plays it. A record the game refuses must be logged, kept aside byte for byte
// and replaced by a fresh game, with the best score untouched. A record it accepts must show
// exactly its board, tray and score, keep the tray at one piece a slot while pieces are placed,
// and save a game that loads again as it was saved.
//
// The first byte chooses the variant (8, 9, 10, 11); the rest is the stored record.

#include <cstdint>
#include <optional>
#include <string>

#include "board/Cells.h"
#include "board/Data.h"
#include "board/GameData.h"
#include "fuzz/HeadlessGame.h"
#include "infra/PlayerPrefs.h"
#include "play/Manager.h"

namespace {

using fuzz::Fail;
using Utilities::PlayerPrefs;

constexpr int32_t kStoredBest = 1000000;
constexpr int kPlacements = 3;

void CheckRefused(fuzz::HeadlessGame& game, const std::string& text) {
    if (PlayerPrefs::GetString(game.session().KEY_GAME_DATA + ".damaged").value_or("") != text) {
        Fail("a refused record was not kept aside as it was");
    }
    if (PlayerPrefs::HasKey(game.session().KEY_GAME_DATA)) {
        Fail("a refused record is still the saved game");
    }
    if (!fuzz::BoardOf(Cells::instance->GetCellsData()).empty() || game.Tray().size() != 3) {
        Fail("a refused record did not start a fresh game");
    }
}

void Play(fuzz::HeadlessGame& game, const fuzz::GameInput& input) {
    const int32_t variant = input.variant;
    const std::string& text = input.text;

    game.Reset();
    GameSession keys;  // the variant's storage keys
    keys.idTypeGame = variant;
    keys.Init();
    PlayerPrefs::SetInt(Data::KEY_HELP, fuzz::kTutorialDone);
    PlayerPrefs::SetInt(keys.KEY_BEST_SCORE, kStoredBest);
    PlayerPrefs::SetString(keys.KEY_GAME_DATA, text);
    PlayerPrefs::Flush();

    if (!game.StartPlay(variant)) {
        Fail("the play controller never loaded");
    }
    const std::optional<GameData> parsed = GameData::FromJson(text);
    const bool refused = game.backend().Logged("cannot be loaded");
    if (refused) {
        CheckRefused(game, text);
    } else if (!parsed) {
        if (!text.empty()) {  // empty: no saved game, a fresh one
            Fail("a record that does not parse was taken as a game");
        }
    } else {
        game.CheckShows(*parsed);
    }
    game.CheckTray();
    game.PlaceSome(kPlacements);
    if (PlayerPrefs::GetInt(game.session().KEY_BEST_SCORE, 0) < kStoredBest) {
        Fail("the stored best score went down");
    }

    game.CheckSaveLoadsAgain(variant);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::PlayGameInput(data, size, Play);
}
