#pragma once
// Layout of a UI element inside its parent rectangle, in canvas units (the design resolution).
// The element's rectangle: anchors (fractions of the parent) plus anchoredPosition (offset of
// the pivot from the anchor point) and sizeDelta (size beyond the anchors' span). See
// UiLayout.h for how it is resolved, turned and scaled.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class RectTransform : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // The screen box (pixels from the bottom-left) the element covers now; nothing when it is
    // not under an enabled Canvas.
    std::optional<UiRect> ScreenRect() const;
};

}  // namespace engine
