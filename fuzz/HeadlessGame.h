#pragma once
// The game on the headless backend for the fuzz targets that must play what they read: a data
// folder in memory (/dev/shm when there is one), emptied for every round, the settings and
// assets of the build, the play scene of a variant booted and waited for as a player would.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/TestKestrinActivity.h"
#include "board/Block.h"
#include "board/GameData.h"
#include "board/GameSession.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

// The variant a fuzzed input's first byte picks, and the tutorial step that means "done".
int32_t VariantOf(uint8_t selector);
constexpr int32_t kTutorialDone = 3;

// A game target's input: its first byte picks the variant (and may carry flags), the rest is the
// text under test. Nothing for an empty input.
struct GameInput {
    uint8_t selector;
    int32_t variant;
    std::string text;
};
std::optional<GameInput> SplitGameInput(const uint8_t* data, size_t size);

// (row, column) -> content code of the occupied cells.
using Board = std::map<std::pair<int32_t, int32_t>, int32_t>;

// What a list of saved cells puts on the board: the cells in order, a later entry for a cell
// replacing an earlier one, the empty code emptying it.
Board BoardOf(const std::vector<GameData::CellData>& cells);

class HeadlessGame {
public:
    // The one game of the process. It lives until the process ends (the engine's statics may go
    // first at exit); its data folder is removed then.
    static HeadlessGame& Get();

    // A fresh engine, stores and backend over an emptied data folder; the build's settings.
    void Reset();
    // The same over the data folder as it is: the game as after a restart of the app.
    void Restart();
    // Selects the variant, boots "GamePlay" and waits until the saved game or the tutorial is
    // loaded and the tray has slid in. False when the controller never loaded.
    bool StartPlay(int variant);
    // The game of the play scene StartPlay booted last.
    GameSession& session() const { return *session_; }

    engine::HeadlessBackend& backend() { return *backend_; }
    const std::string& folder() const { return folder_; }
    std::vector<Block*> Tray() const;
    // Fails unless the tray holds at most three pieces, one a slot.
    void CheckTray() const;
    // Places the first tray piece that fits at its first fitting cell; false when none fits.
    bool PlaceOne();
    // Places up to `count` pieces while the game goes on, checking the tray after each.
    void PlaceSome(int count);
    // Fails unless the board, the tray and the score are those of the record.
    void CheckShows(const GameData& record) const;
    // Pauses the game (which saves it), restarts the app and fails unless the saved game
    // loads without complaint and shows what was saved. Nothing to check when nothing is saved.
    void CheckSaveLoadsAgain(int variant);

private:
    HeadlessGame();
    void MakeBackend();
    std::string folder_;
    std::unique_ptr<TestKestrinActivity> kestrin_;  // outlives the backend that points at it
    std::unique_ptr<engine::HeadlessBackend> backend_;
    SessionRef session_ = std::make_shared<GameSession>();
};

// The body of a game target: `play(game, input)` with the process's one game and the input the
// fuzzer's bytes split into; bytes that split into none are passed over.
template <class Play>
int PlayGameInput(const uint8_t* data, size_t size, Play play) {
    static HeadlessGame& game = HeadlessGame::Get();
    if (const std::optional<GameInput> input = SplitGameInput(data, size)) {
        play(game, *input);
    }
    return 0;
}

}  // namespace fuzz
