#pragma once
// What a shape is filled with: a colour for every canvas pixel (flat, linear or radial
// gradients, or any function of the position).

#include <functional>
#include <utility>
#include <vector>

#include "scenes/art/ArtColor.h"
#include "scenes/art/SdfShape.h"

struct GradientStop {
    float at;  // 0..1 along the gradient
    Rgba color;
};

class Brush {
public:
    using ColorAt = std::function<Rgba(Vec2)>;

    explicit Brush(ColorAt colorAt) : colorAt_(std::move(colorAt)) {}
    // A flat colour converts to a brush, so fills read Fill(shape, colour).
    Brush(Rgba solid) : colorAt_([solid](Vec2) { return solid; }) {}

    Rgba At(Vec2 p) const { return colorAt_(p); }

    // From `from` (stop 0) to `to` (stop 1); beyond them the end colours continue.
    static Brush Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
    static Brush Vertical(float top, float bottom, Rgba topColor, Rgba bottomColor);
    // Stop 0 at `center`, stop 1 at `radius` (an ellipse with two radii).
    static Brush Radial(Vec2 center, Vec2 radius, std::vector<GradientStop> stops);
    // Four lit faces of a bevelled frame around `box`, meeting on the corner diagonals (each
    // pixel takes the face of its nearest edge, blended over a pixel across the seams).
    static Brush Bevel(PixelBox box, Rgba top, Rgba left, Rgba right, Rgba bottom);

private:
    ColorAt colorAt_;
};

// The colour of the stops at `t` (stops sorted by `at`).
Rgba SampleStops(const std::vector<GradientStop>& stops, float t);
