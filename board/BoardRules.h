#pragma once
// The rules of the board, apart from any scene: which lines are full, where a piece fits, what a
// clear scores and which praise word it earns, and the countdowns of the items on the board.
// The board is n x n cells addressed [row, column], row 0 at the bottom, seen through an
// occupancy test so that the same rules serve the play scene and a plain grid in a test.

#include <cstdint>
#include <functional>
#include <vector>

#include "board/BPoint.h"

namespace BoardRules {

// True when cell (row, column) of the board is taken (filled, an item, or not built yet).
using Occupied = std::function<bool(int row, int column)>;

bool IsRowFull(int n, const Occupied& occupied, int row);
bool IsColumnFull(int n, const Occupied& occupied, int column);

// On the board and not taken.
bool IsFree(int n, const Occupied& occupied, int row, int column);
// A piece whose cells lie at `offsets` (row, column) from its first cell, with that first cell on
// (row, column): true when every cell lands on the board on a free cell.
bool PieceFits(int n, const Occupied& occupied, const std::vector<BPoint>& offsets, int row,
               int column);

// The line bonus of `lines` lines cleared at once; any count other than 1 to 4 earns the bonus of
// five.
int32_t ClearScore(int32_t lines);
// The praise word a clear of `lines` lines earns, or nullptr for a single line.
const char* PraiseSound(int32_t lines);

// An item counts down one move (a bomb) or one second (an extra-time item) at a time.
constexpr int32_t CountAfterStep(int32_t count) {
    return count - 1;
}
// A bomb that has counted down to 0 goes off, but only while its cell is still filled.
constexpr bool BombExplodes(int32_t count, bool cellFilled) {
    return count <= 0 && cellFilled;
}
// An extra-time item expires at 0 and leaves an ordinary filled cell.
constexpr bool ExtraTimeExpires(int32_t count) {
    return count <= 0;
}

}  // namespace BoardRules
