/*
 * Paints shapes in layers into a float buffer and packs the result into a sprite. Fill picks the
 * blocks a shape can touch, FillBlock turns distances into coverage, and Blend lays each pixel
 * over what earlier calls left, so the order of fills is the order of layers. The buffer holds
 * colour already multiplied by alpha, which ToSprite divides out again. A canvas made under
 * MeasureOnly skips the painting and yields the name, size and borders alone, so one recipe serves
 * both uses.
 */
#include "scenes/art/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint32_t Channel(float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Per thread, so one thread can measure while others draw.
thread_local bool measuring = false;

}  // namespace

// Keeps the previous state for the destructor, so scopes can be nested.
SpriteCanvas::MeasureOnly::MeasureOnly() : outer_(measuring) {
    measuring = true;
}

SpriteCanvas::MeasureOnly::~MeasureOnly() {
    measuring = outer_;
}

// The mode is fixed here for the canvas's whole life. The buffer's size depends on measuring_, so
// that member must be declared before rgba_.
SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(width),
      height_(height),
      measuring_(measuring),
      rgba_(measuring_ ? 0 : static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void SpriteCanvas::Blend(int x, int y, Rgba color) {
    if (measuring_ || x < 0 || y < 0 || x >= width_ || y >= height_ || color.a <= 0) {
        return;
    }
    float* px = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    float keep = 1 - color.a;
    // The incoming colour is not yet multiplied by its alpha. White at 0.5 on an empty pixel
    // stores 0.5 in all four; black at 0.5 over that leaves colour 0.25 and alpha 0.75.
    px[0] = color.r * color.a + px[0] * keep;
    px[1] = color.g * color.a + px[1] * keep;
    px[2] = color.b * color.a + px[2] * keep;
    px[3] = color.a + px[3] * keep;
}

void SpriteCanvas::Fill(const SdfShape& shape, const Brush& brush, float softness) {
    if (measuring_) {
        return;
    }
    // FillBlock divides by this; a softness of 0 becomes a practically hard edge.
    softness = std::max(softness, 0.01f);
    PixelBox area = shape.Bounds().Inset(-softness);
    int x0 = std::max(0, static_cast<int>(std::floor(area.left)));
    int y0 = std::max(0, static_cast<int>(std::floor(area.top)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(area.right)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(area.bottom)));
    // Distances change by at most one pixel per pixel, so one sample at a block's centre tells
    // whether the whole block is outside the shape, well inside it, or needs every pixel.
    constexpr int kBlock = 8;
    // Half the diagonal of a block, 5.66 pixels, plus the half of the soft band on either side of
    // the edge. Blocks cut short by the area are smaller, so it covers them too.
    const float reach = kBlock * 0.7072f + softness / 2;
    for (int by = y0; by < y1; by += kBlock) {
        for (int bx = x0; bx < x1; bx += kBlock) {
            int ex = std::min(bx + kBlock, x1), ey = std::min(by + kBlock, y1);
            float d = shape.DistanceAt({(bx + ex) / 2.0f, (by + ey) / 2.0f});
            if (d > reach) {
                continue;
            }
            FillBlock(shape, brush, softness, bx, by, ex, ey, d < -reach);
        }
    }
}

void SpriteCanvas::FillBlock(const SdfShape& shape, const Brush& brush, float softness, int x0,
                             int y0, int x1, int y1, bool inside) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float coverage = 1;
            if (!inside) {
                // Coverage is half on the edge itself: with softness 10 it falls from 1 at 5
                // pixels inside to 0 at 5 outside.
                float t = 0.5f - shape.DistanceAt(p) / softness;
                if (t <= 0) {
                    continue;
                }
                t = std::min(t, 1.0f);
                // Wide bands are eased at both ends, 0.25 becoming about 0.16; narrow ones stay
                // linear.
                coverage = softness > 1 ? t * t * (3 - 2 * t) : t;
            }
            Rgba c = brush.At(p);
            Blend(x, y, WithAlpha(c, c.a * coverage));
        }
    }
}

engine::SpritePtr SpriteCanvas::ToSprite(std::string name, float pixelsPerUnit,
                                         SliceBorder border) const {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->width = width_;
    sprite->height = height_;
    sprite->pixelsPerUnit = pixelsPerUnit;
    // The sprite's order is left, bottom, right, top.
    sprite->border[0] = border.left;
    sprite->border[1] = border.bottom;
    sprite->border[2] = border.right;
    sprite->border[3] = border.top;
    // Must come before the pixel loop, as a measuring canvas has no buffer to read.
    if (measuring_) {
        return sprite;
    }
    std::vector<std::uint32_t>& out = sprite->pixels;
    out.resize(static_cast<std::size_t>(width_) * height_);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float* px = &rgba_[i * 4];
        float a = px[3];
        float unpremultiply = a > 0 ? 1 / a : 0;
        out[i] = Channel(a) << 24 | Channel(px[0] * unpremultiply) << 16 |
                 Channel(px[1] * unpremultiply) << 8 | Channel(px[2] * unpremultiply);
    }
    // Invisible pixels borrow the colour of their visible neighbours. `near[i]`: a visible pixel
    // in the row of i at x - 1, x or x + 1, so that those far from any are passed over at once.
    std::vector<std::uint8_t> near(out.size());
    for (int y = 0; y < height_; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            near[row + x] = (out[row + x] >> 24) != 0 || (x > 0 && (out[row + x - 1] >> 24)) ||
                            (x + 1 < width_ && (out[row + x + 1] >> 24));
        }
    }
    std::vector<std::uint32_t> bled = out;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * width_ + x;
            if (out[i] >> 24) {
                continue;
            }
            if (!near[i] && (y == 0 || !near[i - width_]) &&
                (y + 1 == height_ || !near[i + width_])) {
                // Clears colour left by coverage too faint to survive rounding to 8-bit alpha.
                bled[i] = 0;
                continue;
            }
            // Averages the visible pixels of the 3 x 3 neighbourhood. Alpha stays 0, but filtering
            // that mixes in this pixel's colour then shows no dark fringe.
            std::uint32_t r = 0, g = 0, b = 0, n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx) {
                    std::uint32_t c = out[static_cast<std::size_t>(ny) * width_ + nx];
                    if (c >> 24) {
                        r += (c >> 16) & 0xFF, g += (c >> 8) & 0xFF, b += c & 0xFF, ++n;
                    }
                }
            }
            bled[i] = n ? (r / n) << 16 | (g / n) << 8 | b / n : 0;
        }
    }
    out = std::move(bled);
    return sprite;
}
