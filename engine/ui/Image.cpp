/*
 * Works out the colour and fill an image is drawn with, and fits its element to its sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Image::DrawColor() const {
    // Channels multiply: 0.5 under a tint of 0.78 draws as 0.39.
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a};
}

float Image::ClampedFillAmount() const {
    // Written this way round so that NaN reads as empty.
    return fillAmount > 0 ? std::min(fillAmount, 1.0f) : 0;
}

void Image::SetNativeSize() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect && sprite) {
        rect->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
    }
}

}  // namespace engine
