#pragma once
// 2-D box colliders and a ray cast against them. Only colliders of active objects take part.
// A ray that starts inside a box hits it at distance 0.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D : public Behaviour<BoxCollider2D> {
public:
    Vec2 offset;            // local units from the transform
    Vec2 size{1, 1};        // local units, scaled and rotated by the transform
};

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;
};

// Layer masks: bit n selects layer n.
constexpr int LayerMaskAll = ~0;
constexpr int LayerBit(int layer) { return 1 << layer; }

class Physics2D {
public:
    // The nearest collider along the ray within `distance` whose object's layer is in
    // `layerMask`, or nothing. `direction` need not be normalised.
    static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                               int layerMask = LayerMaskAll);
    // Whether a world point lies inside the collider.
    static bool OverlapPoint(const BoxCollider2D& collider, Vec2 point);
};

}  // namespace engine
