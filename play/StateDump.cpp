#include "play/StateDump.h"

#include <nlohmann/json.hpp>

#include "board/Cells.h"
#include "board/Data.h"
#include "engine/core/Engine.h"
#include "play/Manager.h"

std::string DumpGameState() {
    nlohmann::ordered_json state;
    state["scene"] = engine::SceneManager::ActiveSceneName();
    state["variant"] = Data::idTypeGame;
    const Manager* manager = Manager::instance.get();
    state["score"] = manager ? manager->score : 0;
    state["bestScore"] = manager ? manager->bestScore : 0;
    state["countHelp"] = Data::countHelp;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    if (const Cells* board = Cells::instance.get()) {
        const int n = Data::MATRIX_N;
        for (int i = n - 1; i >= 0; --i) {
            std::string row;
            for (int j = 0; j < n; ++j) {
                const Cell* cell = i < static_cast<int>(board->cells.size()) &&
                                           j < static_cast<int>(board->cells[i].size())
                                       ? board->cells[i][j].get()
                                       : nullptr;
                row += static_cast<char>('0' + (cell ? cell->status : 0));
            }
            rows.push_back(row);
        }
    }
    state["board"] = rows;
    nlohmann::ordered_json tray = nlohmann::ordered_json::array();
    if (manager) {
        for (const auto& block : manager->blocks) {
            if (block) {
                tray.push_back({{"slot", block->idPosInBot},
                                {"shape", block->id},
                                {"colour", block->idSprite}});
            }
        }
    }
    state["tray"] = tray;
    state["idPopup"] = Data::idPopup;
    state["isGameOver"] = Data::isGameOver;
    return state.dump(2);
}
