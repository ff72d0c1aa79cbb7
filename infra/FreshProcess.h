#pragma once
// Puts back what one process keeps between headless games (the engine's objects, settings,
// asset root, both stores with the audio switches read from them, the fake SDKs, the time
// scale), as at a first start over the build's assets. A game's own state is its scenes'
// sessions, which start anew with each registration of the scenes. The test harness and the fuzz
// targets that play the game both start from it.

#include <string>

void ResetProcessForAFreshGame(const std::string& assetsDir);
