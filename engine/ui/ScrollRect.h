#pragma once
// A vertical scroll view: its own rectangle is the viewport (content outside it is clipped, on
// screen and for taps) and `content`, a taller element below it, moves up and down inside it.
// A drag that starts on it (or on a control inside it) and travels past the drag threshold
// scrolls by the finger's movement and no longer counts as a tap. No inertia, no overscroll.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Behaviour<ScrollRect> {
public:
    Ref<RectTransform> content;
    UiEvent<float> onValueChanged;  // the new verticalNormalizedPosition

    // 1: the content's top at the viewport's top; 0: its bottom at the viewport's bottom.
    // 1 when the content fits.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Moves the content up by `canvasUnits` (down when negative), kept within its range.
    void ScrollBy(float canvasUnits);

private:
    struct Extent {
        float hidden;  // content height beyond the viewport's, >= 0
        float offset;  // how far the content's top is above the viewport's top
    };
    std::optional<Extent> Measure() const;
    void MoveContent(float offsetNow, float offsetWanted);
};

}  // namespace engine
