#pragma once
// Triangles that draw a sprite: a plain quad, a nine-slice, a partly filled image, and clipping
// to a screen box. Positions are in any y-up space (local, then screen pixels); texture
// coordinates are fractions of the sprite with v = 0 at its bottom row.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

namespace engine {

struct MeshVertex {
    Vec2 position;
    Vec2 uv;
};

using Mesh = std::vector<MeshVertex>;  // three vertices per triangle

// `rect` shows the part `uv` of the texture.
void AddQuad(Mesh& mesh, const UiRect& rect, const UiRect& uv = {{0, 0}, {1, 1}});
// `rect` shows the sprite stretched between its borders; the borders keep their size, given as
// `unitsPerPixel` units per sprite pixel, and shrink together when `rect` is smaller than them.
void AddSliced(Mesh& mesh, const UiRect& rect, const Sprite& sprite, float unitsPerPixel);
// `fill` (0..1) of `rect`: from the left, from the bottom, or clockwise from the top.
void AddFilled(Mesh& mesh, const UiRect& rect, Image::FillMethod method, float fill);
// The same for a sprite with borders: a left or bottom fill is the sliced sprite over the
// filled part of `rect`, so both of its ends keep their shape (a bar's rounded caps); a radial
// fill is cut from the stretched sprite as AddFilled does.
void AddSlicedFill(Mesh& mesh, const UiRect& rect, const Sprite& sprite, float unitsPerPixel,
                   Image::FillMethod method, float fill);

// The parts of the triangles inside `clip`.
Mesh ClipMesh(const Mesh& mesh, const UiRect& clip);

}  // namespace engine
