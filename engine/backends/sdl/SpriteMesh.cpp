/*
 * Appends textured triangles for sprites to a mesh and cuts finished meshes to a box. The quad is
 * the shared building block: slices emit up to nine of them, and left or bottom fills emit one
 * over a shortened rectangle, while radial fills emit a fan of their own. Sliced fills choose
 * between these paths. Clipping takes a complete mesh and builds a new one, interpolating texture
 * coordinates together with positions so that the picture doesn't shift.
 */
#include "engine/backends/sdl/SpriteMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The point of the square [-1, 1]^2 seen from its centre at `angle` radians clockwise from up.
Vec2 SquarePoint(float angle) {
    // Sine goes to x and cosine to y because the angle starts at up and grows clockwise. Dividing
    // by the longer component pushes the point onto the square's edge: at kPi / 4 the direction
    // (0.707, 0.707) becomes the corner (1, 1). That component is at least about 0.707, so the
    // division can't be by zero.
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    const float reach = std::max(std::fabs(direction.x), std::fabs(direction.y));
    return direction * (1 / reach);
}

// Edges of a nine-slice along one axis: positions and texture fractions.
struct SliceAxis {
    float position[4];
    float uv[4];
};

// Cuts one axis at both borders. With min 0, max 100, borders of 10 and 20 px, a 40 px texture and
// 2 units per pixel, positions are 0, 20, 60, 100 and fractions 0, 0.25, 0.5, 1.
SliceAxis Slice(float min, float max, float lowBorderPx, float highBorderPx, float texturePx,
                float unitsPerPixel) {
    float low = lowBorderPx * unitsPerPixel;
    float high = highBorderPx * unitsPerPixel;
    const float span = max - min;
    // Borders wider than the span shrink by one factor, so they meet without crossing: borders of
    // 20 and 40 in a span of 30 become 10 and 20. The second test avoids dividing by zero when
    // both borders are zero and the span is negative. Texture fractions stay unshrunk, so whole
    // borders still show.
    if (low + high > span && low + high > 0) {
        const float shrink = span / (low + high);
        low *= shrink;
        high *= shrink;
    }
    return {{min, min + low, max - high, max},
            {0, lowBorderPx / texturePx, 1 - highBorderPx / texturePx, 1}};
}

MeshVertex Between(const MeshVertex& a, const MeshVertex& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t)};
}

// One Sutherland-Hodgman pass: keeps the side of the line where `inside` >= 0.
template <class Distance>
std::vector<MeshVertex> ClipPolygon(const std::vector<MeshVertex>& polygon, Distance inside) {
    // Vertex order is kept, so the winding survives. An empty polygon skips the loop, and with it
    // the modulo by its size.
    std::vector<MeshVertex> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const MeshVertex& a = polygon[i];
        const MeshVertex& b = polygon[(i + 1) % polygon.size()];
        const float da = inside(a.position);
        const float db = inside(b.position);
        if (da >= 0) {
            kept.push_back(a);
        }
        // The edge crosses the line. One distance is negative and the other is not, so da - db is
        // never zero and the fraction lies in 0..1: da = 3 and db = -1 cut at 0.75 of the way from
        // a to b.
        if ((da >= 0) != (db >= 0)) {
            kept.push_back(Between(a, b, da / (da - db)));
        }
    }
    return kept;
}

// The part of `rect` a left (Horizontal) or bottom (Vertical) fill covers.
UiRect LinearFilledPart(const UiRect& rect, Image::FillMethod method, float fill) {
    // Expects `fill` already clamped to 0..1. Any method but Horizontal is treated as a bottom
    // fill, so callers must handle Radial360 first.
    const Vec2 size = rect.size();
    if (method == Image::FillMethod::Horizontal) {
        return {rect.min, {rect.min.x + size.x * fill, rect.max.y}};
    }
    return {rect.min, {rect.max.x, rect.min.y + size.y * fill}};
}

}  // namespace

// Both triangles share the bottom-left to top-right diagonal and run counter-clockwise in y-up
// space.
void AddQuad(Mesh& mesh, const UiRect& rect, const UiRect& uv) {
    const MeshVertex bl{rect.min, uv.min};
    const MeshVertex br{{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}};
    const MeshVertex tr{rect.max, uv.max};
    const MeshVertex tl{{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}};
    mesh.insert(mesh.end(), {bl, br, tr, bl, tr, tl});
}

// Border entries 0 and 2 cut the x axis, 1 and 3 the y axis. A sprite without size is refused
// first because Slice divides by its width and height.
void AddSliced(Mesh& mesh, const UiRect& rect, const Sprite& sprite, float unitsPerPixel) {
    if (sprite.width <= 0 || sprite.height <= 0) {
        return;
    }
    const SliceAxis x = Slice(rect.min.x, rect.max.x, sprite.border[0], sprite.border[2],
                              static_cast<float>(sprite.width), unitsPerPixel);
    const SliceAxis y = Slice(rect.min.y, rect.max.y, sprite.border[1], sprite.border[3],
                              static_cast<float>(sprite.height), unitsPerPixel);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const UiRect cell{{x.position[column], y.position[row]},
                              {x.position[column + 1], y.position[row + 1]}};
            // Zero borders, or borders shrunk until they meet, leave columns or rows without area;
            // these add no triangles.
            if (cell.max.x > cell.min.x && cell.max.y > cell.min.y) {
                AddQuad(mesh, cell, {{x.uv[column], y.uv[row]}, {x.uv[column + 1], y.uv[row + 1]}});
            }
        }
    }
}

void AddFilled(Mesh& mesh, const UiRect& rect, Image::FillMethod method, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0) {
        return;
    }
    if (method != Image::FillMethod::Radial360) {
        const bool across = method == Image::FillMethod::Horizontal;
        // The texture is cut at the same fraction as the rectangle, so the image is uncovered
        // rather than squeezed: a Horizontal fill of 0.3 shows u from 0 to 0.3.
        AddQuad(mesh, LinearFilledPart(rect, method, fill),
                {{0, 0}, {across ? fill : 1, across ? 1 : fill}});
        return;
    }
    // A fan from the centre; each triangle ends at a corner of the square or at the fill's end,
    // so the square's straight sides are followed exactly.
    const Vec2 size = rect.size();
    const Vec2 centre = rect.center();
    // Maps the square [-1, 1]^2 to the rectangle and to texture fractions alike, so a rectangle
    // that isn't square is stretched with its picture.
    auto vertex = [&](Vec2 unit) {
        return MeshVertex{{centre.x + unit.x * size.x / 2, centre.y + unit.y * size.y / 2},
                          {(unit.x + 1) / 2, (unit.y + 1) / 2}};
    };
    const float end = fill * 2 * kPi;
    float from = 0;
    for (int corner = 0; from < end; ++corner) {
        // Corners lie at 45, 135, 225 and 315 degrees. A fill of 0.5 makes three triangles ending
        // at 45, 135 and 180 degrees; a full one makes five, the last closing at 360.
        const float to = std::min(end, kPi / 4 + corner * (kPi / 2));
        mesh.insert(mesh.end(),
                    {vertex({0, 0}), vertex(SquarePoint(from)), vertex(SquarePoint(to))});
        from = to;
    }
}

void AddSlicedFill(Mesh& mesh, const UiRect& rect, const Sprite& sprite, float unitsPerPixel,
                   Image::FillMethod method, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (method == Image::FillMethod::Radial360) {
        AddFilled(mesh, rect, method, fill);
    } else if (fill > 0) {
        // The rectangle is shortened before slicing, so a small fill squeezes its borders: with
        // two borders of 10, a bar 100 wide filled to 0.1 gets borders of 5 each.
        AddSliced(mesh, LinearFilledPart(rect, method, fill), sprite, unitsPerPixel);
    }
}

// Cuts each triangle against the four sides in turn; trailing vertices that don't complete a
// triangle are ignored.
Mesh ClipMesh(const Mesh& mesh, const UiRect& clip) {
    Mesh clipped;
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
        std::vector<MeshVertex> polygon{mesh[i], mesh[i + 1], mesh[i + 2]};
        polygon = ClipPolygon(polygon, [&](Vec2 p) { return p.x - clip.min.x; });
        polygon = ClipPolygon(polygon, [&](Vec2 p) { return clip.max.x - p.x; });
        polygon = ClipPolygon(polygon, [&](Vec2 p) { return p.y - clip.min.y; });
        polygon = ClipPolygon(polygon, [&](Vec2 p) { return clip.max.y - p.y; });
        // A clipped triangle stays convex, so a fan from its first vertex covers it: five vertices
        // give three triangles. Fewer than three vertices give none, and writing k + 1 < size
        // keeps the unsigned arithmetic from wrapping on an empty polygon.
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            clipped.insert(clipped.end(), {polygon[0], polygon[k], polygon[k + 1]});
        }
    }
    return clipped;
}

}  // namespace engine
