/*
 * Turns trees of UI objects into screen placements and walks them in drawing order. Everything
 * rests on PlaceChild, which joins a parent's transform to the child's own, so placements are
 * worked out from the top down. VisitUi and VisitUiTree do this for whole trees and hand the
 * visitor a clip box as well; PlacementOf does it for one object, climbing to its outermost canvas
 * first. Nothing is cached here: each call reads the current anchors, scales and rotations again.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

Vec2 Times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// `hidden`: inactive children too.
void VisitTree(GameObject& object, const UiPlacement& placement, const UiRect* clip,
               const UiVisitor& visit, bool hidden = false) {
    // The object itself gets the clip it inherited; its own ScrollRect narrows only what its
    // children get.
    visit(object, placement, clip);
    std::optional<UiRect> childClip;
    if (const auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->enabled) {
        const UiRect viewport = placement.ScreenBounds();
        // Nested scroll areas intersect, so inner content stays inside the outer one too. The
        // pointer set below refers to this call's local, so a visitor must copy the box to keep
        // it.
        childClip = clip ? clip->Intersect(viewport) : viewport;
        clip = &*childClip;
    }
    Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        GameObject& child = transform.GetChild(i)->gameObject();
        if (hidden || child.activeSelf()) {
            VisitTree(child, PlaceChild(placement, child), clip, visit, hidden);
        }
    }
}

}  // namespace

Affine2 Affine2::Rotation(float degrees) {
    // Counterclockwise with y up: 90 degrees sends (1, 0) to (0, 1).
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {c, s, -s, c, 0, 0};
}

Affine2 Affine2::operator*(const Affine2& then) const {
    return {a * then.a + c * then.b,        b * then.a + d * then.b,
            a * then.c + c * then.d,        b * then.c + d * then.d,
            a * then.tx + c * then.ty + tx, b * then.tx + d * then.ty + ty};
}

std::optional<Affine2> Affine2::Inverse() const {
    const float det = a * d - b * c;
    // A uniform scale of 0.00001 gives a determinant of 1e-10 and counts as flat.
    if (std::fabs(det) < 1e-9f) {
        return std::nullopt;
    }
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

UiRect UiRect::Intersect(const UiRect& other) const {
    UiRect r{{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
             {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    // Disjoint boxes would leave max below min: x ranges 0..10 and 20..30 give min 20 and max 10.
    // Raising max to 20 makes the width zero instead of negative.
    r.max = {std::max(r.max.x, r.min.x), std::max(r.max.y, r.min.y)};
    return r;
}

UiRect UiPlacement::ScreenBounds() const {
    const Vec2 corners[4] = {toScreen.Apply(rect.min), toScreen.Apply({rect.max.x, rect.min.y}),
                             toScreen.Apply(rect.max), toScreen.Apply({rect.min.x, rect.max.y})};
    // Starts from a real corner, not from zero, so the box does not stretch to the screen's
    // origin.
    UiRect bounds{corners[0], corners[0]};
    for (const Vec2& p : corners) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    return bounds;
}

bool UiPlacement::ContainsScreenPoint(Vec2 screen) const {
    // Testing in the element's own space keeps the hit exact when it is turned, where ScreenBounds
    // would be too large. A flat element contains no point.
    const auto inverse = toScreen.Inverse();
    return inverse && rect.Contains(inverse->Apply(screen));
}

float UiPlacement::VerticalScale() const {
    return std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d);
}

UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child) {
    const auto* rt = child.GetComponent<RectTransform>();
    if (!rt) {
        return parent;
    }
    const Vec2 parentSize = parent.rect.size();
    const Vec2 anchorMin = parent.rect.min + Times(rt->anchorMin, parentSize);
    const Vec2 anchorMax = parent.rect.min + Times(rt->anchorMax, parentSize);
    // With anchors 0 and 1 in a parent 100 wide, a sizeDelta of -20 gives a width of 80; with
    // equal anchors the size is sizeDelta alone.
    const Vec2 size = anchorMax - anchorMin + rt->sizeDelta;
    const Vec2 pivotInParent =
        anchorMin + Times(anchorMax - anchorMin, rt->pivot) + rt->anchoredPosition;
    const Transform& t = child.transform();
    // Scale applies first, then the turn, then the move. The pivot is the origin of the child's
    // space, so the first two leave it in place.
    const Affine2 local = Affine2::Translation(pivotInParent) *
                          Affine2::Rotation(t.localRotationZ) *
                          Affine2::Scale({t.localScale.x, t.localScale.y});
    const Vec2 below = Times(rt->pivot, size);
    return {parent.toScreen * local, {Vec2{} - below, size - below}};
}

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* outermost = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->enabled) {
            // No early exit: a later match is further out and replaces this one.
            outermost = canvas;
        }
    }
    return outermost;
}

std::optional<UiPlacement> PlaceDescendant(const UiPlacement& ancestorPlacement,
                                           const GameObject& ancestor,
                                           const GameObject& descendant) {
    std::vector<const GameObject*> chain;
    const Transform* t = &descendant.transform();
    for (; t && t != &ancestor.transform(); t = t->parent()) {
        chain.push_back(&t->gameObject());
    }
    // The climb ran past the top without meeting the ancestor. When both are the same object the
    // chain is empty and the ancestor's placement comes back unchanged.
    if (!t) {
        return std::nullopt;
    }
    UiPlacement placement = ancestorPlacement;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        placement = PlaceChild(placement, **it);
    }
    return placement;
}

std::optional<UiPlacement> PlacementOf(const GameObject& object) {
    const Canvas* canvas = RootCanvasOf(object);
    if (!canvas) {
        return std::nullopt;
    }
    return PlaceDescendant(canvas->RootPlacement(), canvas->gameObject(), object);
}

void VisitUi(const UiVisitor& visit) {
    std::vector<Canvas*> roots;
    for (Component* c : Engine::Get().LiveComponents()) {
        auto* canvas = dynamic_cast<Canvas*>(c);
        // A canvas nested in another enabled one is skipped here, as the walk from its root
        // reaches it.
        if (canvas && canvas->isActiveAndEnabled() &&
            RootCanvasOf(canvas->gameObject()) == canvas) {
            roots.push_back(canvas);
        }
    }
    // Must be stable: canvases of equal sortingOrder keep the order of LiveComponents.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* x, const Canvas* y) {
        return x->sortingOrder < y->sortingOrder;
    });
    for (Canvas* canvas : roots) {
        VisitTree(canvas->gameObject(), canvas->RootPlacement(), nullptr, visit);
    }
}

void VisitUiTree(GameObject& root, const UiPlacement& placement, const UiVisitor& visit) {
    VisitTree(root, placement, nullptr, visit, true);
}

}  // namespace engine
