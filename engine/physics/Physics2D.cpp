/*
 * Casts rays against box colliders and tests points against them by moving each query into the
 * box's own frame, where the box is centred and axis-aligned. ToBoxFrame turns and shifts the
 * query but does not scale it, so lengths along the ray stay world lengths. Raycast relies on that
 * to compare Entry's result with the distance limit and between boxes. Nothing is kept between
 * calls; each ray cast walks the engine's live components.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// The ray in the box's own frame (centred, unrotated, unscaled) and the box's half extents.
struct LocalRay {
    Vec2 origin;
    Vec2 direction;
    Vec2 half;
};

LocalRay ToBoxFrame(const BoxCollider2D& box, Vec2 origin, Vec2 direction) {
    const Transform& t = box.transform();
    const Vec3 scale = t.lossyScale();
    // The angle is negated to undo the box's rotation. For a box turned by 90 degrees, c is 0 and
    // s is -1, so the world direction (1, 0) becomes (0, -1).
    const float angle = -t.rotationZ() * kDegToRad;
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec3 centre = t.TransformPoint(Vec3(box.offset));
    auto rotate = [&](Vec2 v) { return Vec2{v.x * c - v.y * s, v.x * s + v.y * c}; };
    // The absolute values keep a mirrored box solid: size 2 at scale -3 gives a half extent of 3,
    // where -3 would contain no point.
    return {rotate(origin - centre.xy()), rotate(direction),
            {std::abs(box.size.x * scale.x) / 2, std::abs(box.size.y * scale.y) / 2}};
}

// Slab test: the entry parameter along the ray, or nothing. Starting inside gives 0.
std::optional<float> Entry(const LocalRay& ray) {
    // Starting at 0 rejects boxes behind the ray. With origin 5, direction 1 and half extent 1 the
    // slab spans -6 to -4, so tMax falls below tMin.
    float tMin = 0;
    float tMax = std::numeric_limits<float>::infinity();
    const float origin[2] = {ray.origin.x, ray.origin.y};
    const float direction[2] = {ray.direction.x, ray.direction.y};
    const float half[2] = {ray.half.x, ray.half.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this slab cannot be divided by its direction. It either stays outside
        // and misses, or stays within and sets no limit on this axis.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (-half[axis] - origin[axis]) / direction[axis];
        float t2 = (half[axis] - origin[axis]) / direction[axis];
        // A negative direction meets the far side first: origin 5, direction -1 and half extent 1
        // give 6 and 4, swapped to 4 and 6.
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return std::nullopt;
        }
    }
    return tMin;
}

}  // namespace

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                               int layerMask) {
    const float length = direction.Length();
    if (length == 0) {
        return std::nullopt;
    }
    // With a unit direction the entry parameter is a world distance: (3, 4) has length 5 and
    // becomes (0.6, 0.8).
    const Vec2 unit = direction * (1 / length);
    std::optional<RaycastHit2D> nearest;
    for (Component* c : Engine::Get().LiveComponents()) {
        auto* box = dynamic_cast<BoxCollider2D*>(c);
        if (!box || !box->isActiveAndEnabled() ||
            !(layerMask & LayerBit(box->gameObject().layer))) {
            continue;
        }
        auto entry = Entry(ToBoxFrame(*box, origin, unit));
        if (!entry || *entry > distance) {
            continue;
        }
        // The strict comparison keeps the earlier component in the live list when two boxes are
        // equally near.
        if (!nearest || *entry < nearest->distance) {
            nearest = RaycastHit2D{box, origin + unit * *entry, *entry};
        }
    }
    return nearest;
}

bool Physics2D::OverlapPoint(const BoxCollider2D& collider, Vec2 point) {
    // Only the origin and half extents are used, so the direction is arbitrary. Points on the edge
    // count as inside, and neither the layer nor the active state is consulted.
    LocalRay ray = ToBoxFrame(collider, point, {1, 0});
    return std::abs(ray.origin.x) <= ray.half.x && std::abs(ray.origin.y) <= ray.half.y;
}

}  // namespace engine
