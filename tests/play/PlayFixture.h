#pragma once
// The play scene as a player meets it: booted headless on a fresh data folder, with helpers to
// wait for the start-up load, to drag a tray piece by touches and to read the board.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/BPoint.h"
#include "board/Block.h"
#include "board/Cells.h"
#include "engine/core/Math.h"
#include "play/Manager.h"
#include "tests/support/Harness.h"

namespace tessera::test {

class PlayTest : public GameTest {
protected:
    PlayTest();

    // Reads the stored settings as the game does at start, selects the variant, boots
    // "GamePlay" and waits until the saved game or tutorial board is loaded and slid in.
    void StartGame(int variant);

    Manager& manager() const { return *Manager::instance; }
    Cells& board() const { return *Cells::instance; }
    std::vector<Block*> Tray() const;

    static constexpr double kLiftedSeconds = 0.2;  // the lift takes 0.1 s

    // Touches the piece, waits for its lift, moves the finger to `finger` and releases there.
    void DragPieceWithFinger(Block& piece, engine::Vec2 finger);
    // Where the finger lifts for cell 0 of the piece to land on board cell (row, column).
    engine::Vec2 DropPoint(const Block& piece, int row, int column) const;
    // The same, with the finger where cell 0 of the piece is drawn over board cell (row, column).
    void DropPieceAt(Block& piece, int row, int column);
    // A board cell where the piece fits (its cell 0 landing there), if any.
    std::optional<BPoint> FittingCell(const Block& piece) const;

    int Occupied() const;
    std::string StoredGame() const;
};

}  // namespace tessera::test
