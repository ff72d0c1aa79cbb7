/*
 * Fits the design size to the screen: at 720x1280, a 1080x2400 screen gives the smaller ratio,
 * 1.5, and a canvas of 720x1600 units.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace engine {

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        return 1;
    }
    return std::min(Screen::width() / referenceResolution.x,
                    Screen::height() / referenceResolution.y);
}

Vec2 Canvas::size() const {
    const float scale = scaleFactor();
    // A screen with no area gives scale 0, which must not be divided by.
    if (scale <= 0) {
        return {};
    }
    return {Screen::width() / scale, Screen::height() / scale};
}

UiPlacement Canvas::RootPlacement() const {
    const float scale = scaleFactor();
    return {Affine2::Scale({scale, scale}), {{0, 0}, size()}};
}

}  // namespace engine
