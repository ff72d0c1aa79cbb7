#pragma once
// A JSON summary of the running game, for replays, bug reports and tests: the variant, the
// score and best, the tutorial step, the board as N strings of content codes (top row first),
// the tray as shape ids and colours, the open popup and whether the game is over.

#include <string>

std::string DumpGameState();
