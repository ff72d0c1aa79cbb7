/*
 * Builds brushes as functions of a pixel's position. Linear and Radial turn the position into a
 * number along the gradient and let SampleStops find the colour, while Bevel picks it from the
 * distances to the box's edges.
 */
#include "scenes/art/Brush.h"

#include <algorithm>
#include <array>
#include <utility>

Rgba SampleStops(const std::vector<GradientStop>& stops, float t) {
    // The list needs at least one stop, since the first is read unchecked.
    if (t <= stops.front().at) {
        return stops.front().color;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const GradientStop& a = stops[i - 1];
            const GradientStop& b = stops[i];
            float span = b.at - a.at;
            return Mix(a.color, b.color, span > 0 ? (t - a.at) / span : 1.0f);
        }
    }
    return stops.back().color;
}

Brush Brush::Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    Vec2 axis = to - from;
    float lengthSq = axis.x * axis.x + axis.y * axis.y;
    return Brush([=, stops = std::move(stops)](Vec2 p) {
        Vec2 d = p - from;
        // Projects the pixel on the axis: from y = 10 to 30, y = 15 gives 5 * 20 / 400 = 0.25. The
        // two ends must differ.
        return SampleStops(stops, (d.x * axis.x + d.y * axis.y) / lengthSq);
    });
}

Brush Brush::Vertical(float top, float bottom, Rgba topColor, Rgba bottomColor) {
    return Linear({0, top}, {0, bottom}, {{0, topColor}, {1, bottomColor}});
}

Brush Brush::Radial(Vec2 center, Vec2 radius, std::vector<GradientStop> stops) {
    return Brush([=, stops = std::move(stops)](Vec2 p) {
        Vec2 q{(p.x - center.x) / radius.x, (p.y - center.y) / radius.y};
        return SampleStops(stops, q.Length());
    });
}

Brush Brush::Bevel(PixelBox box, Rgba top, Rgba left, Rgba right, Rgba bottom) {
    return Brush([=](Vec2 p) {
        std::array<std::pair<float, Rgba>, 4> faces = {{{p.y - box.top, top},
                                                        {p.x - box.left, left},
                                                        {box.right - p.x, right},
                                                        {box.bottom - p.y, bottom}}};
        std::sort(faces.begin(), faces.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // The scaled difference is the distance to the seam: an even mix on it, the nearest face
        // alone from half a pixel away.
        float nearest = std::clamp(0.5f + (faces[1].first - faces[0].first) * 0.7071f, 0.5f, 1.0f);
        return Mix(faces[1].second, faces[0].second, nearest);
    });
}
