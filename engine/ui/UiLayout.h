#pragma once
// Where UI elements land on the screen. A root Canvas covers the whole screen; each child with a
// RectTransform is placed inside its parent's rectangle by anchors, pivot, anchoredPosition and
// sizeDelta, then turned and scaled about its pivot by its Transform's localRotationZ and
// localScale (the Transform's localPosition is not used by UI elements). A child without a
// RectTransform shares its parent's rectangle.
//
// Coordinates: screen pixels from the bottom-left, as Input and Camera use them.

#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static Affine2 Scale(Vec2 scale) { return {scale.x, 0, 0, scale.y, 0, 0}; }
    static Affine2 Rotation(float degrees);

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& then) const;  // applies `then` first, this second
    // The inverse, or nothing when the transform is flat (an element scaled to 0).
    std::optional<Affine2> Inverse() const;
};

struct UiRect {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    UiRect Intersect(const UiRect& other) const;
};

// An element's rectangle in its own space (origin at its pivot, canvas units) and the transform
// from that space to screen pixels.
struct UiPlacement {
    Affine2 toScreen;
    UiRect rect;

    UiRect ScreenBounds() const;  // axis-aligned box around the four screen corners
    bool ContainsScreenPoint(Vec2 screen) const;
    // Canvas units per screen pixel are not uniform under rotation; this is the length of the
    // element's unit y axis on screen (text sizes use it).
    float VerticalScale() const;
};

// The placement of `child` inside a parent placed at `parent`.
UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child);

// The placement of `descendant` when `ancestor` is placed at `ancestorPlacement`; nothing when
// it is not below (or the same as) `ancestor`.
std::optional<UiPlacement> PlaceDescendant(const UiPlacement& ancestorPlacement,
                                           const GameObject& ancestor,
                                           const GameObject& descendant);

// The outermost enabled Canvas above or on `object`, or nullptr when it is not UI.
Canvas* RootCanvasOf(const GameObject& object);
// Where `object` lands on screen now, or nothing when it is not under an enabled Canvas.
std::optional<UiPlacement> PlacementOf(const GameObject& object);

// Visits every active UI object in drawing order: root canvases by sortingOrder (then wake
// order), each depth-first, parent before children, children in sibling order. `clip` is the
// screen box the object is shown in (a ScrollRect clips its content), or nullptr.
using UiVisitor =
    std::function<void(GameObject& object, const UiPlacement& placement, const UiRect* clip)>;
void VisitUi(const UiVisitor& visit);
// Visits `root` placed at `placement` and its descendants in VisitUi's order, active or not
// (a screen about to be shown, drawn ahead).
void VisitUiTree(GameObject& root, const UiPlacement& placement, const UiVisitor& visit);

}  // namespace engine
