/*
 * Plays the real game without a screen, so that fuzz targets can feed it records and check what it
 * shows. Reset or Restart builds the engine and backend, StartPlay then boots the play scene, and
 * only after it succeeds do the placing and checking methods have a game to work on. Pieces are
 * moved by simulated touches and simulated time, not by calling the game's placing code. The
 * session is shared with the scene, and the data folder carries saved games across a Restart.
 * Broken invariants end the process through Fail.
 */
#include "fuzz/HeadlessGame.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "board/Cell.h"
#include "board/Cells.h"
#include "board/Data.h"
#include "engine/core/Engine.h"
#include "infra/FreshProcess.h"
#include "infra/GameRandom.h"
#include "infra/PlayerPrefs.h"
#include "play/Manager.h"
#include "scenes/GamePlayScene.h"

namespace fuzz {

int32_t VariantOf(uint8_t selector) {
    constexpr int32_t variants[] = {Data::VARIANT_CLASSIC_8, Data::VARIANT_TIMED,
                                    Data::VARIANT_CLASSIC_10, Data::VARIANT_BOMBS};
    // Only the remainder counts, so selectors 2 and 6 both pick VARIANT_CLASSIC_10, and the bits
    // above the lowest two stay free for flags.
    return variants[selector % 4];
}

std::optional<GameInput> SplitGameInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return std::nullopt;
    }
    // Built from pointer and length, so zero bytes stay in the text; a single byte of input gives
    // an empty text.
    return GameInput{data[0], VariantOf(data[0]),
                     std::string(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

namespace fs = std::filesystem;

namespace {

constexpr double kLoadLimit = 6;  // the load waits at most 2.4 s; the slide-in 0.5 s more
constexpr double kSlideIn = 0.6;
constexpr double kLifted = 0.2;     // the lift takes 0.1 s
constexpr double kDropSettles = 1;  // the line wave and the next deal
// How far below the target PlaceOne holds the finger, in the units of Transform positions.
constexpr float kLift = 2.6f;
// The generated art and sounds, kept from round to round: making them takes seconds.
constexpr const char* kCache = "cache";

std::string Describe(const Board& board) {
    std::string text;
    for (const auto& [cell, status] : board) {
        text += "(" + std::to_string(cell.first) + "," + std::to_string(cell.second) +
                "):" + std::to_string(status) + " ";
    }
    return text.empty() ? "nothing" : text;
}

}  // namespace

Board BoardOf(const std::vector<GameData::CellData>& cells) {
    Board board;
    for (const auto& cell : cells) {
        if (cell.status == Cell::STATUS_EMPTY) {
            // Erasing instead of storing the empty code lets two boards be compared with ==,
            // whether or not their lists name empty cells.
            board.erase({cell.i, cell.j});
        } else {
            board[{cell.i, cell.j}] = cell.status;
        }
    }
    return board;
}

HeadlessGame& HeadlessGame::Get() {
    static HeadlessGame* game = new HeadlessGame;
    return *game;
}

HeadlessGame::HeadlessGame() : folder_(MakeMemoryFolder("tessera-game-fuzz")) {
    // atexit takes a function without captures, so the path needs static storage. It is built
    // before the handler is registered, so it is still alive when the handler runs.
    static std::string folder = folder_;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
}

void HeadlessGame::MakeBackend() {
    // The backend goes first because it points at the activity.
    backend_.reset();
    kestrin_.reset();
    ResetProcessForAFreshGame(TESSERA_ASSETS_DIR);
    engine::Engine::Get().UnregisterScenes();
    // The lambda reads session_ when the scene loads, so StartPlay must set it before loading.
    engine::Engine::Get().RegisterScene("GamePlay", [this] { BuildGamePlayScene(session_); });
    // A fixed seed makes the same input play out the same way each time.
    GameRandom::Seed(1);
    engine::HeadlessConfig config;
    config.dataDir = folder_;
    config.echoLog = std::getenv("FUZZ_ECHO_LOG") != nullptr;
    backend_ = std::make_unique<engine::HeadlessBackend>(config);
    // The regional ad code's stand-in, fresh with each backend as a phone's activity would be.
    kestrin_ = std::make_unique<TestKestrinActivity>();
    backend_->platform().SetActivity(kestrin_.get());
}

void HeadlessGame::Reset() {
    backend_.reset();
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder_, ignored)) {
        // Only the cache survives a round; a saved game left behind would leak into the next
        // input.
        if (entry.path().filename() != kCache) {
            fs::remove_all(entry.path(), ignored);
        }
    }
    MakeBackend();
}

void HeadlessGame::Restart() {
    MakeBackend();
}

bool HeadlessGame::StartPlay(int variant) {
    // The scene is built from this new session; a reference taken from session() earlier still
    // means the old one.
    session_ = GameSession::Start(variant);  // every round's game starts anew
    engine::Engine::Get().LoadSceneNow("GamePlay");
    // Counts simulated seconds, one step a frame, so a slow machine does not shorten the wait.
    for (double waited = 0; waited < kLoadLimit; waited += backend_->step()) {
        backend_->Frames(1);
        if (Manager::instance && Manager::instance->hasLoaded()) {
            backend_->Seconds(kSlideIn);
            return true;
        }
    }
    return false;
}

std::vector<Block*> HeadlessGame::Tray() const {
    std::vector<Block*> pieces;
    if (Manager::instance) {
        for (const auto& piece : Manager::instance->blocks) {
            // Empty slots are skipped. The pointers are borrowed from the Manager, so ask again
            // after a move instead of keeping them.
            if (piece) {
                pieces.push_back(piece.get());
            }
        }
    }
    return pieces;
}

void HeadlessGame::CheckTray() const {
    const std::vector<Block*> pieces = Tray();
    if (pieces.size() > 3) {
        Fail("the tray holds " + std::to_string(pieces.size()) + " pieces");
    }
    std::set<int32_t> slots;
    for (const Block* piece : pieces) {
        // insert reports false when the slot is already in the set.
        if (!slots.insert(piece->GetBlockData().idPosInBot).second) {
            Fail("two pieces in tray slot " + std::to_string(piece->GetBlockData().idPosInBot));
        }
    }
}

bool HeadlessGame::PlaceOne() {
    const Cells* board = Cells::instance.get();
    if (!board) {
        return false;
    }
    for (Block* piece : Tray()) {
        // Anchor (i, j) puts cell 0 of the piece on board cell (i + 1, j).
        for (int i = -1; i < session_->MATRIX_N; ++i) {
            for (int j = 0; j < session_->MATRIX_N; ++j) {
                if (!piece->CheckAbilitiInMatrixBlock(i, j, false)) {
                    continue;
                }
                const engine::Vec2 anchorOffset =
                    (piece->trans[0]->localPosition * Data::SCALE_MOVE).xy();
                const engine::Vec2 cell =
                    board->transform().TransformPoint(session_->MatrixToPos(i + 1, j)).xy();
                // Works back from the target to the finger: a cell at (1, 2) with an offset of
                // (0.5, 0.5) needs the finger at (0.5, -1.1).
                const engine::Vec2 finger = cell - anchorOffset - engine::Vec2(0, kLift);
                backend_->TouchDown(piece->transform().position().xy());
                // Each touch change gets a frame of its own, so the game sees down, move and up as
                // separate steps.
                backend_->Frames(1);
                backend_->Seconds(kLifted);
                backend_->TouchMove(finger);
                backend_->Frames(1);
                backend_->TouchUp(finger);
                backend_->Frames(1);
                // Lets the next deal arrive before the caller looks at the tray again.
                backend_->Seconds(kDropSettles);
                return true;
            }
        }
    }
    return false;
}

void HeadlessGame::PlaceSome(int count) {
    // PlaceOne acts inside the condition, so it comes last: once the count is reached or the game
    // is over, no further piece is touched.
    for (int k = 0; k < count && !session_->isGameOver && PlaceOne(); ++k) {
        CheckTray();
    }
}

void HeadlessGame::CheckShows(const GameData& record) const {
    // Needs a loaded scene, as the instances are used unchecked. Both sides pass through BoardOf,
    // so the order in which cells are listed does not matter.
    const Board shown = BoardOf(Cells::instance->GetCellsData());
    if (shown != BoardOf(record.cells)) {
        Fail("the board differs from the record's cells: shows " + Describe(shown) +
             ", the record holds " + Describe(BoardOf(record.cells)));
    }
    std::vector<GameData::BlockData> tray;
    for (const Block* piece : Tray()) {
        tray.push_back(piece->GetBlockData());
    }
    // Compared in order: the same pieces listed differently count as a difference.
    if (tray != record.blocks) {
        Fail("the tray differs from the record's pieces");
    }
    if (Manager::instance->score != record.score) {
        Fail("the score differs from the record's");
    }
}

void HeadlessGame::CheckSaveLoadsAgain(int variant) {
    backend_->SendPause(true);
    backend_->Frames(1);
    // Read before the restart, while the store still holds what the pause wrote; the reloaded game
    // is then compared with this copy.
    const std::string saved =
        Utilities::PlayerPrefs::GetString(session_->KEY_GAME_DATA).value_or("");
    if (saved.empty()) {
        return;  // the game ended: nothing saved
    }
    const std::optional<GameData> record = GameData::FromJson(saved);
    if (!record) {
        Fail("the game saved a record it cannot parse");
    }
    Restart();
    if (!StartPlay(variant)) {
        Fail("the play controller never loaded the saved game");
    }
    if (backend_->Logged("cannot be loaded")) {
        Fail("the game refused a record it saved itself");
    }
    CheckShows(*record);
}

}  // namespace fuzz
