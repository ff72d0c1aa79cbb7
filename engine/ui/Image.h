#pragma once
// UI pictures and texts of the screen-space canvas. Both fill their element's rectangle
// (RectTransform); one sprite pixel is one canvas unit for SetNativeSize and slice borders.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class Image : public Behaviour<Image> {
public:
    enum class Type { Simple, Sliced, Filled };
    // Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpritePtr sprite;  // nullptr: a plain rectangle of `color`
    Color color = Color::White();
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // for Type::Filled; drawn clamped to 0..1
    bool raycastTarget = true;
    // Multiplied into `color` when drawn; a Button targeting this image keeps it at the colour
    // of its state (normal, pressed, disabled).
    Color stateTint = Color::White();

    Color DrawColor() const;
    float ClampedFillAmount() const;
    // Sizes the element's RectTransform to the sprite's pixel size.
    void SetNativeSize();
};

// `fontSize` is the size in canvas units (scaled with the canvas); lines longer than the
// element's width wrap at spaces, and the block is placed in the rectangle by `alignment`.
class Text : public Behaviour<Text> {
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool raycastTarget = true;
};

}  // namespace engine
