#pragma once
// Starting the game: settings, the platform, the SDL backend, the scenes, the frame loop.

#include <string>

#include "app/CommandLine.h"

// The assets folder: --assets, else $TESSERA_ASSETS, else the installed one beside the binary
// (<prefix>/share/tessera), else the build's assets folder.
std::string AssetsFolder(const GameOptions& options);

// Runs the game to its end; returns the process exit code (0 done, 1 could not run).
int RunGame(const GameOptions& options);

// `tessera ad-id reset`: a fresh advertising identifier for the installation in the data folder
// (as a phone's user may reset theirs); returns the exit code.
int ResetAdvertisingId(const GameOptions& options);
