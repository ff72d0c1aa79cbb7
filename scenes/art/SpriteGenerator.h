#pragma once
// The game's pictures, drawn in code (names in SpriteNames.h). Each sprite has its own recipe,
// so that one can be drawn alone, when first needed, on any thread, or only measured.

#include <functional>
#include <vector>

#include "engine/render/Sprite.h"

// Draws one sprite; the same pixels on every call.
using SpriteRecipe = std::function<engine::SpritePtr()>;

// Every sprite's recipe, in one order that only changes with the painters.
const std::vector<SpriteRecipe>& SpriteRecipes();

// What `recipe` draws without drawing it: name, size, borders and scale, no pixels.
engine::SpritePtr MeasureSprite(const SpriteRecipe& recipe);

// Draws every sprite, in the order of SpriteRecipes().
std::vector<engine::SpritePtr> DrawAllSprites();

// Draws every sprite and registers it with engine::Resources::AddSprite.
void GenerateSprites();
