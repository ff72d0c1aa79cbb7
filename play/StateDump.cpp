/*
 * Builds an indented JSON text of the current game. DumpGameState takes the variant, popup and
 * game-over state from the session it is given, and the score, board, tray, items and time left
 * from the scene's instances. Each key is written even when its instance is absent, with zero or
 * an empty list in its place, so a reader can count on the same keys in the same order.
 */
#include "play/StateDump.h"

#include <nlohmann/json.hpp>

#include "board/Cells.h"
#include "board/Data.h"
#include "board/PoolAddTime.h"
#include "board/PoolsBomb.h"
#include "board/PoolsRocket.h"
#include "engine/core/Engine.h"
#include "play/Manager.h"
#include "play/TimeCount.h"

namespace {

// The live items of the board: {"kind", "i", "j", "count"}, count being a bomb's moves or an
// extra-time item's seconds (0 for collectibles).
nlohmann::ordered_json DumpItems() {
    // Made an array up front, so that a board without items dumps as [] and not null.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    auto add = [&items](const char* kind, int32_t i, int32_t j, int32_t count) {
        items.push_back({{"kind", kind}, {"i", i}, {"j", j}, {"count", count}});
    };
    if (const PoolsBomb* bombs = PoolsBomb::instance.get()) {
        for (const auto& bomb : bombs->listBomb) {
            if (bomb) {
                add("bomb", bomb->IBomb, bomb->JBomb, bomb->Count);
            }
        }
    }
    if (const PoolsRocket* collectibles = PoolsRocket::instance.get()) {
        for (const auto& rocket : collectibles->pooledObjects) {
            if (rocket) {
                add(rocket->IsRedEnvelope() ? "red" : "star", rocket->IRocket, rocket->JRocket, 0);
            }
        }
    }
    if (const PoolAddTime* extraTime = PoolAddTime::instance.get()) {
        for (const auto& item : extraTime->listAddTime) {
            if (item) {
                add("time", item->IAddTime, item->JAddTime, item->Count);
            }
        }
    }
    return items;
}

}  // namespace

std::string DumpGameState(const GameSession& session) {
    nlohmann::ordered_json state;
    state["scene"] = engine::SceneManager::ActiveSceneName();
    state["variant"] = session.idTypeGame;
    const Manager* manager = Manager::instance.get();
    state["score"] = manager ? manager->score : 0;
    state["bestScore"] = manager ? manager->bestScore : 0;
    state["countHelp"] = session.countHelp;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    if (const Cells* board = Cells::instance.get()) {
        const int n = session.MATRIX_N;
        // Top row first, so the text reads like the screen: with n at 8, row 7 is the first string
        // and row 0, the bottom one, the last.
        for (int i = n - 1; i >= 0; --i) {
            std::string row;
            for (int j = 0; j < n; ++j) {
                // A cell the board does not hold is written as empty, so each row keeps n
                // characters.
                const Cell* cell = i < static_cast<int>(board->cells.size()) &&
                                           j < static_cast<int>(board->cells[i].size())
                                       ? board->cells[i][j].get()
                                       : nullptr;
                // One character per cell: a status of 3 adds '3', and only 0 to 9 come out as
                // digits.
                row += static_cast<char>('0' + (cell ? cell->status : Cell::STATUS_EMPTY));
            }
            rows.push_back(row);
        }
    }
    state["board"] = rows;
    nlohmann::ordered_json tray = nlohmann::ordered_json::array();
    if (manager) {
        for (const auto& block : manager->blocks) {
            if (block) {
                // The slot comes from the piece because its place in the list shifts as earlier
                // pieces are removed.
                tray.push_back({{"slot", block->idPosInBot},
                                {"shape", block->id},
                                {"colour", block->idSprite}});
            }
        }
    }
    state["tray"] = tray;
    state["idPopup"] = session.idPopup;
    state["isGameOver"] = session.isGameOver;
    state["stars"] = manager ? manager->StarCount : 0;
    state["cash"] = manager ? manager->RMBCount : 0.0;
    state["reviveCount"] = manager ? manager->ReviveCount : 0;
    state["changeCount"] = manager ? manager->ChangeCount : 0;
    const TimeCount* countdown = TimeCount::instance.get();
    // Zero outside the timed variant, even if a TimeCount exists.
    state["timeLeft"] =
        session.idTypeGame == Data::VARIANT_TIMED && countdown ? countdown->countTimeLeft : 0.0f;
    state["items"] = DumpItems();
    return state.dump(2);
}
