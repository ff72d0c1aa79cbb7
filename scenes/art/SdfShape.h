#pragma once
// Shapes for the sprite painter as signed distance fields: distance in pixels from a point to
// the shape's edge, negative inside. Edges are anti-aliased from that distance, outlines and
// glows are distance bands, and shapes combine by min/max. Coordinates are canvas pixels, x to
// the right and y down; angles are degrees, clockwise on screen (y down), 0 pointing right.

#include <functional>
#include <vector>

#include "engine/core/Math.h"

using engine::Vec2;

// An axis-aligned rectangle in pixels.
struct PixelBox {
    float left = 0, top = 0, right = 0, bottom = 0;

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    Vec2 Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    PixelBox Inset(float d) const { return {left + d, top + d, right - d, bottom - d}; }
};

class SdfShape {
public:
    using Distance = std::function<float(Vec2)>;

    // `bounds` must hold every point where the distance is below zero.
    SdfShape(Distance distance, PixelBox bounds);

    float DistanceAt(Vec2 p) const { return distance_(p); }
    const PixelBox& Bounds() const { return bounds_; }

    static SdfShape Circle(Vec2 center, float radius);
    static SdfShape Ellipse(Vec2 center, float radiusX, float radiusY);
    static SdfShape RoundedRect(PixelBox box, float radius);
    // Any simple polygon, in either winding.
    static SdfShape Polygon(std::vector<Vec2> points);
    // A star of `points` tips; the first tip points to `rotation`.
    static SdfShape Star(Vec2 center, int points, float outer, float inner, float rotation = -90);
    // A stroke of `width` with round ends along a segment, a polyline or a circular arc from
    // angle `from` clockwise to `to` (to > from).
    static SdfShape Segment(Vec2 a, Vec2 b, float width);
    static SdfShape Polyline(const std::vector<Vec2>& points, float width);
    static SdfShape Arc(Vec2 center, float radius, float from, float to, float width);

    SdfShape Union(const SdfShape& other) const;
    SdfShape Intersect(const SdfShape& other) const;
    SdfShape Subtract(const SdfShape& other) const;
    // Grown outwards by `amount` pixels (negative shrinks); growing rounds convex corners.
    SdfShape Grown(float amount) const;
    // The band `width` pixels wide centred on the edge.
    SdfShape Outline(float width) const;
    SdfShape Moved(Vec2 offset) const;
    SdfShape Rotated(Vec2 pivot, float degrees) const;

private:
    Distance distance_;
    PixelBox bounds_;
};

// Points of a circular arc from angle `from` to `to` (clockwise on screen), ends included.
std::vector<Vec2> ArcPoints(Vec2 center, float radius, float from, float to, int steps);
