#pragma once
// Puts back what one process keeps between headless games (the engine's objects, settings,
// asset root, both stores and the fake SDKs, the time scale), as at a first start over the
// build's assets. The test harness and the fuzz targets that play the game both start from it.

#include <string>

void ResetProcessForAFreshGame(const std::string& assetsDir);
