#pragma once
// The game's pictures, drawn in code once at start (names in SpriteNames.h).

#include <vector>

#include "engine/render/Sprite.h"

// Draws every sprite; the same pixels on every call.
std::vector<engine::SpritePtr> DrawAllSprites();

// Draws every sprite and registers it with engine::Resources::AddSprite.
void GenerateSprites();
