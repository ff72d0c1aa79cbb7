#pragma once
// A look at the generated art: every sprite on a grid over the game's background, each under
// its name, written as a PNG file.

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

// Lays out `sprites` (scaled down to fit a tile when large) and writes the PNG; false (with a
// log line) when the file cannot be written.
bool WriteContactSheet(const std::string& path, const std::vector<engine::SpritePtr>& sprites);
// The same for every generated sprite.
bool WriteContactSheet(const std::string& path);
