#pragma once
// A JSON summary of the running game, for replays, bug reports and tests: the active scene, the
// variant, the score and best, the tutorial step, the board as N strings of content codes (top
// row first), the tray as shape ids and colours, the open popup, whether the game is over, the
// stars, the cash balance, revives and refreshes left, the seconds left (timed variant, else
// 0) and the items on the board.

#include <string>

#include "board/GameSession.h"

// Of the scene whose session is `session`.
std::string DumpGameState(const GameSession& session);
