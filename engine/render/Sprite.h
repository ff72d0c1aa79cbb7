#pragma once
// A picture: RGBA pixels drawn once (by the art generator) and shared by every renderer that
// shows it. `pixelsPerUnit` maps pixels to world units; `border` marks the unstretched edges of
// a nine-slice picture (left, bottom, right, top, in pixels).
//
// A generated sprite has its size and borders at once and its pixels only when first asked for
// (Pixels()): read from a cache or drawn then, so pictures that are never shown are never in
// memory. A scene that takes one has them made ahead on a worker (Prepare()). Once a texture
// holds a copy, its pixels can be let go (ReleasePixels()) and are read again when asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100;
    float border[4] = {0, 0, 0, 0};
    bool HasBorders() const {
        return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
    }
    // Row-major, top row first, 0xAARRGGBB; may be empty while `readPixels` is set: read
    // Pixels().
    mutable std::vector<std::uint32_t> pixels;
    // Gives the pixels whenever asked for; empty: they are only in `pixels`.
    mutable std::function<std::vector<std::uint32_t>()> readPixels;
    // Starts making the pixels off the main thread, so that they are ready when first drawn;
    // empty when there is nothing to make ahead.
    mutable std::function<void()> prepare;

    // Called when a scene takes the sprite (Resources::GetSprite). Main thread only.
    void Prepare() const {
        if (prepare) {
            std::exchange(prepare, nullptr)();
        }
    }

    // The pixels, read now when they are not in memory. Main thread only.
    const std::vector<std::uint32_t>& Pixels() const {
        if (pixels.empty() && readPixels) {
            pixels = readPixels();
        }
        return pixels;
    }
    // Lets go of the pixels when they can be read again; Pixels() then reads them back.
    void ReleasePixels() const {
        if (readPixels) {
            std::vector<std::uint32_t>().swap(pixels);
        }
    }

    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
