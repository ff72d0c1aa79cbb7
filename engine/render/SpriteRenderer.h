#pragma once
// Draws a sprite at its transform, tinted by `color`. `size` (world units) replaces the
// sprite's own size when set, stretching a nine-slice sprite by its borders.
// Depth: the smaller world z is nearer and drawn on top; equal z falls back to sortingOrder
// (higher on top), then to wake order.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteMaskInteraction {
    None,               // drawn everywhere (parent masks still clip it)
    VisibleInsideMask,  // drawn only where an active SpriteMask of the scene is
};

class SpriteRenderer : public Behaviour<SpriteRenderer> {
public:
    SpritePtr sprite;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    Color color = Color::White();
    Vec2 size;  // (0, 0): the sprite's own world size
    int sortingOrder = 0;
    bool sliced = false;

    Vec2 DrawSize() const { return size == Vec2{} && sprite ? sprite->WorldSize() : size; }
};

// Shows the sprites of its children only where its own sprite is opaque (the board uses one so
// pieces and effects do not spill over its frame), and, anywhere in the scene, the sprites that
// are VisibleInsideMask. Renderers clip to the mask sprite's box.
class SpriteMask : public Behaviour<SpriteMask> {
public:
    SpritePtr sprite;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Text drawn in the world at its transform. `characterSize` is the world height of one line at
// scale 1.
class TextMesh : public Behaviour<TextMesh> {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 0.5f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;
    int sortingOrder = 0;
};

}  // namespace engine
