#pragma once
// UI pictures and texts of the screen-space canvas.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class Image : public Behaviour<Image> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpritePtr sprite;
    Color color = Color::White();
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1, for Type::Filled
    bool raycastTarget = true;

    // Sizes the element's RectTransform to the sprite's pixel size.
    void SetNativeSize();
};

class Text : public Behaviour<Text> {
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

}  // namespace engine
