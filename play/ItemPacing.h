#pragma once
// How often the board gets its items, apart from any scene: red envelopes by the cash balance,
// stars, extra-time items and bombs. Each rule takes the draw the controller made (so a seeded
// game stays the same) or makes the draws itself through GameRandom.

#include <cstdint>

namespace ItemPacing {

constexpr int32_t kNoMoreEnvelopes = 9999999;  // moves "needed" when no envelope comes any more
constexpr int32_t kMovesPerBomb = 6;

// Counted moves before the next red envelope for a balance of `balance` dollars: the richer the
// player, the rarer the envelopes, and none above $96. A band includes its upper edge; the
// upper bands draw their count.
int32_t MovesForBalance(double balance);

// Stars come with one placement in four: a draw of 1 .. 4 that is 2.
constexpr bool StarsThisMove(int32_t drawOneToFour) {
    return drawOneToFour == 2;
}

// Extra-time items come with about one placement in five: a draw of 1 .. 999 whose last two
// digits are below 20.
constexpr bool ExtraTimeThisMove(int32_t drawOneTo999) {
    return drawOneTo999 % 100 < 20;
}

// A bomb is due once `movesSinceLastBomb` reaches the count (a move without a free cell for it
// keeps counting).
constexpr bool BombDue(int32_t movesSinceLastBomb) {
    return movesSinceLastBomb >= kMovesPerBomb;
}

}  // namespace ItemPacing
