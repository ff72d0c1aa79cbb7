/*
 * Asks the layout for the element's placement on each call and returns its screen bounds, storing
 * nothing.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

std::optional<UiRect> RectTransform::ScreenRect() const {
    const auto placement = PlacementOf(gameObject());
    if (!placement) {
        return std::nullopt;
    }
    return placement->ScreenBounds();
}

}  // namespace engine
