/*
 * Scrolls by shifting the content's anchored y and keeps no scroll position of its own. Each call
 * measures afresh how much content does not fit and how far its top stands above the viewport's;
 * the setters turn that into a wanted offset for MoveContent.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

std::optional<ScrollRect::Extent> ScrollRect::Measure() const {
    const RectTransform* moved = content.get();
    const auto self = PlacementOf(gameObject());
    if (!moved || !self) {
        return std::nullopt;
    }
    // The content measured in the viewport's own space, so in canvas units throughout.
    const UiPlacement viewport{{}, self->rect};
    const auto placed = PlaceDescendant(viewport, gameObject(), moved->gameObject());
    if (!placed) {
        return std::nullopt;
    }
    const UiRect bounds = placed->ScreenBounds();
    // Content 1000 tall in a viewport of 400 hides 600; with its top 150 above the viewport's, the
    // normalized position is 0.75.
    return Extent{std::max(0.0f, bounds.size().y - viewport.rect.size().y),
                  bounds.max.y - viewport.rect.max.y};
}

float ScrollRect::verticalNormalizedPosition() const {
    const auto extent = Measure();
    // Content that fits reads as being at the top, and the division by zero is avoided.
    if (!extent || extent->hidden <= 0) {
        return 1;
    }
    return std::clamp(1 - extent->offset / extent->hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (const auto extent = Measure()) {
        MoveContent(extent->offset, (1 - std::clamp(position, 0.0f, 1.0f)) * extent->hidden);
    }
}

void ScrollRect::ScrollBy(float canvasUnits) {
    if (const auto extent = Measure()) {
        MoveContent(extent->offset, std::clamp(extent->offset + canvasUnits, 0.0f, extent->hidden));
    }
}

void ScrollRect::MoveContent(float offsetNow, float offsetWanted) {
    if (offsetWanted == offsetNow) {
        return;
    }
    // Adding the difference keeps whatever anchoring the content has.
    content->anchoredPosition.y += offsetWanted - offsetNow;
    onValueChanged.Invoke(verticalNormalizedPosition());
}

}  // namespace engine
