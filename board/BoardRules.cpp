/*
 * Answers line, fit and score questions by asking an occupancy callback cell by cell, keeping no
 * state of its own. PieceFits applies IsFree to the piece's cells, and the tests stop at the first
 * cell that fails.
 */
#include "board/BoardRules.h"

namespace BoardRules {

bool IsRowFull(int n, const Occupied& occupied, int row) {
    for (int j = 0; j < n; ++j) {
        if (!occupied(row, j)) {
            return false;
        }
    }
    return true;
}

bool IsColumnFull(int n, const Occupied& occupied, int column) {
    for (int i = 0; i < n; ++i) {
        if (!occupied(i, column)) {
            return false;
        }
    }
    return true;
}

bool IsFree(int n, const Occupied& occupied, int row, int column) {
    // Bounds are tested first, so the callback is not asked about a cell off the board: with n =
    // 10, row 10 is refused straight away.
    return row >= 0 && row < n && column >= 0 && column < n && !occupied(row, column);
}

bool PieceFits(int n, const Occupied& occupied, const std::vector<BPoint>& offsets, int row,
               int column) {
    // An empty offset list fits anywhere, because nothing refuses it.
    for (const BPoint& offset : offsets) {
        if (!IsFree(n, occupied, row + offset.x, column + offset.y)) {
            return false;
        }
    }
    return true;
}

int32_t ClearScore(int32_t lines) {
    switch (lines) {
        case 1:
            return 72;
        case 2:
            return 216;
        case 3:
            return 432;
        case 4:
            return 864;
        default:
            return 1440;
    }
}

const char* PraiseSound(int32_t lines) {
    switch (lines) {
        case 1:
            return nullptr;
        case 2:
            return "sound_good";
        case 3:
            return "sound_great";
        case 4:
            return "sound_amazing";
        default:
            return "sound_exilent";
    }
}

}  // namespace BoardRules
