#pragma once
// Generated art as PNG files: one sprite, or a look at all of them (every sprite on a grid over
// the game's background, each under its name).

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

// Writes one sprite as an RGBA PNG; false (with a log line) when the file cannot be written.
bool WritePng(const std::string& path, const engine::Sprite& image);

// Lays out `sprites` (scaled down to fit a tile when large) and writes the PNG; false (with a
// log line) when the file cannot be written.
bool WriteContactSheet(const std::string& path, const std::vector<engine::SpritePtr>& sprites);
// The same for every generated sprite.
bool WriteContactSheet(const std::string& path);
