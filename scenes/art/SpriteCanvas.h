#pragma once
// The painter's surface: premultiplied float RGBA pixels that shapes are blended onto, front
// to back in call order, and that become an engine sprite at the end.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "scenes/art/Brush.h"
#include "scenes/art/SdfShape.h"

// Unstretched edges of a nine-slice sprite, in pixels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class SpriteCanvas {
public:
    // While one is alive on a thread, the canvases made there only measure: they hold no
    // pixels, Fill and Blend do nothing and ToSprite gives the sprite's size and borders without
    // pixels. A painter run so tells what it would draw at the cost of its arithmetic only.
    class MeasureOnly {
    public:
        MeasureOnly();
        ~MeasureOnly();
        MeasureOnly(const MeasureOnly&) = delete;
        MeasureOnly& operator=(const MeasureOnly&) = delete;

    private:
        bool outer_;
    };

    SpriteCanvas(int width, int height);

    // Made under MeasureOnly: painting work may be skipped.
    bool Measuring() const { return measuring_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelBox Frame() const { return {0, 0, float(width_), float(height_)}; }
    Vec2 Center() const { return Frame().Center(); }

    // Blends `brush` over the canvas where `shape` is. The edge fades over `softness` pixels:
    // 1 is a crisp anti-aliased edge, more blurs it (shadows, glows).
    void Fill(const SdfShape& shape, const Brush& brush, float softness = 1);
    // Blends one straight-alpha colour over pixel (x, y); outside the canvas it does nothing.
    void Blend(int x, int y, Rgba color);

    // Straight-alpha 8-bit pixels. Fully transparent pixels take the colour of an opaque
    // neighbour, so filtered scaling does not darken the edges.
    engine::SpritePtr ToSprite(std::string name, float pixelsPerUnit,
                               SliceBorder border = {}) const;

private:
    // Fill of one block of pixels, all of which lie inside the shape (`inside`) or near its edge.
    void FillBlock(const SdfShape& shape, const Brush& brush, float softness, int x0, int y0,
                   int x1, int y1, bool inside);

    int width_;
    int height_;
    bool measuring_;
    std::vector<float> rgba_;  // empty while measuring  // premultiplied, row-major, top row first
};
