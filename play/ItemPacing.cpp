/*
 * Maps a balance to a move count through ascending upper limits: 50 gives 5 without a draw, while
 * 50.5 draws from Range(6, 11).
 */
#include "play/ItemPacing.h"

#include "infra/GameRandom.h"

namespace ItemPacing {

int32_t MovesForBalance(double balance) {
    if (balance < 0 || balance > 96) {
        return kNoMoreEnvelopes;
    }
    if (balance <= 40) {
        return 3;
    }
    if (balance <= 50) {
        return 5;
    }
    if (balance <= 60) {
        return GameRandom::Range(6, 11);
    }
    if (balance <= 70) {
        return GameRandom::Range(7, 12);
    }
    return GameRandom::Range(8, 13);
}

}  // namespace ItemPacing
