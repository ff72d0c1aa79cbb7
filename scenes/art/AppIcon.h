#pragma once
// The application's icon (the desktop file's and the package's): four jewels of the game's
// colours on a board tile.

#include "engine/render/Sprite.h"

inline constexpr int kAppIconPixels = 256;

engine::SpritePtr DrawAppIcon();
