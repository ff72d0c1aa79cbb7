#pragma once
// The generated sprites kept in the cache folder, so that a start does not draw them again:
// read when the cache was made by these painters (kArtRecipeHash) and its header is whole, else
// drawn and written to it. A read sprite's pixels are read when first asked for; a payload
// found damaged then has every sprite drawn (and the cache written) again.

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

// Every sprite of DrawAllSprites(), from "<cacheFolder>/sprites.cache" when that is usable.
std::vector<engine::SpritePtr> LoadOrDrawSprites(const std::string& cacheFolder);
