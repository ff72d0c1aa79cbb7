#pragma once
// A picture: RGBA pixels drawn once (by the art generator) and shared by every renderer that
// shows it. `pixelsPerUnit` maps pixels to world units; `border` marks the unstretched edges of
// a nine-slice picture (left, bottom, right, top, in pixels).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100;
    std::vector<std::uint32_t> pixels;  // row-major, top row first, 0xAARRGGBB
    float border[4] = {0, 0, 0, 0};

    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
