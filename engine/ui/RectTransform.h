#pragma once
// Layout of a UI element inside its parent rectangle, in canvas units (the design resolution).
// The element's rectangle: anchors (fractions of the parent) plus anchoredPosition (offset of
// the pivot from the anchor point) and sizeDelta (size beyond the anchors' span).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

}  // namespace engine
