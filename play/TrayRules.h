#pragma once
// The rules of the tray, apart from any scene: which shapes a deal draws from, and what follows
// once the tray has been checked against the board.

#include <cstdint>

namespace TrayRules {

constexpr int32_t kColours = 6;           // colour ids 0 .. 5
constexpr int32_t kMostDealtShapes = 14;  // the shapes a deal draws from at high scores

// Shape ids 0 .. this - 1 are dealt at `score`: 12 below 3000, 13 below 5000, then 14.
constexpr int32_t ShapesDealtAtScore(int32_t score) {
    return score < 3000 ? 12 : score < 5000 ? 13 : kMostDealtShapes;
}

enum class AfterMoveCheck {
    Play,         // two or more pieces fit
    HintTheLast,  // one piece fits: its one place may be hinted
    OfferRevive,  // none fits in a game that scored: the revive offer
    EndTheGame,   // none fits and the revive was declined or used up
    Redeal,       // none fits before anything scored: a new tray
};

// What follows a check that found `fitting` pieces of the tray that fit somewhere.
constexpr AfterMoveCheck DecideAfterMoveCheck(int fitting, int32_t score, bool isSaveMe) {
    if (fitting == 1) {
        return AfterMoveCheck::HintTheLast;
    }
    if (fitting > 1) {
        return AfterMoveCheck::Play;
    }
    if (score <= 0) {
        return AfterMoveCheck::Redeal;
    }
    return isSaveMe ? AfterMoveCheck::EndTheGame : AfterMoveCheck::OfferRevive;
}

}  // namespace TrayRules
