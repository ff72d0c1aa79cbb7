#pragma once
// The root of a screen-space UI, drawn over the world. Its rectangle is the whole screen, in
// canvas units: the design resolution scaled to fit the screen by the smaller of the two ratios
// (screen width / design width, screen height / design height). The whole design is always
// visible; on a screen of another shape the longer side shows more canvas, and elements
// anchored to the edges follow the screen's edges.
//
// Several canvases draw in sortingOrder (higher on top), then in wake order; a Canvas below
// another Canvas is laid out as a plain element of the outer one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas : public Behaviour<Canvas> {
public:
    Vec2 referenceResolution{720, 1280};  // the design size, canvas units
    int sortingOrder = 0;

    float scaleFactor() const;  // screen pixels per canvas unit
    Vec2 size() const;          // the screen in canvas units
    UiPlacement RootPlacement() const;
};

}  // namespace engine
