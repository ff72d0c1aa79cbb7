#pragma once
// The play scene booted headless with its board built and faded in, and the helpers the board
// and piece tests share: filling cells, dealing a piece into the tray, dragging it by touches
// so that its anchor lands on a chosen cell, and watching the bursts of a clear.

#include <gtest/gtest.h>

#include <map>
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

class BoardTest : public GameTest {
protected:
    BoardTest();

    // Boots "GamePlay" on `variant` at tutorial step `countHelp` (3: after the tutorial) and
    // waits until the board has faded in.
    void BootBoard(int variant, int countHelp = 3);

    Cells& board() const { return *Cells::instance; }
    Manager& manager() const { return *Manager::instance; }
    int N() const { return session->MATRIX_N; }

    void Fill(const std::vector<BPoint>& cells, int colour = 1);
    void FillRow(int row, const std::set<int>& exceptColumns, int colour = 1);
    void FillColumn(int column, const std::set<int>& exceptRows, int colour = 1);
    std::vector<BPoint> Occupied() const;

    // The tray piece in `slot` (the scene deals three).
    Block& TrayPiece(int slot) const;
    // Replaces the tray with one piece of `shape` in `slot`.
    Block& DealOnly(int shape, int colour, int slot);

    // Touches the piece, waits for its lift, then moves the finger so that the piece's cell 0
    // is drawn over board cell (row, column) (which may lie off the board). Stays down.
    void PickAndHover(Block& piece, int row, int column);
    // Releases the touch where it is; the drop runs in this frame.
    void Release();

    // World centre of board cell (row, column), also outside the board.
    engine::Vec2 CellCentre(int row, int column) const;

    // Bursts (the effects "0".."5" of Pools) now shown, by the board cell (row, column) they
    // are over.
    std::multiset<std::pair<int, int>> BurstCellsNow() const;

private:
    void ClearTray();
    Block& Deal(int shape, int colour, int slot);  // appended to the tray, at home
    engine::Vec2 finger_;
};

}  // namespace tessera::test
