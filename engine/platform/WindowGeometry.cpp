/*
 * Turns the desktop window's place into four stored integers and back, then fits it to the
 * displays present. On the way out, PlaceToStore shifts the client corner to the frame's corner
 * and Save writes it. On the way in, Load rejects incomplete or badly sized values, but leaves the
 * position unchecked; FitToDisplays deals with that, so it has to run before the rectangle is
 * used.
 */
#include "engine/platform/WindowGeometry.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/storage/EngineStorage.h"

namespace engine {

namespace {

// A stored whole number; nullopt when missing or of another type.
std::optional<int> StoredInt(const std::string& key) {
    if (!EngineStorage::HasKey(key)) {
        return std::nullopt;
    }
    // Two different fallbacks agree only when the stored value is an integer.
    const int a = EngineStorage::GetInt(key, 0);
    const int b = EngineStorage::GetInt(key, 1);
    if (a != b) {
        return std::nullopt;
    }
    return a;
}

// The area shared by two rectangles, 0 when they only touch. Sums are 64-bit because a stored x or
// y can be large enough to overflow an int.
std::int64_t Overlap(const WindowRect& a, const WindowRect& b) {
    const std::int64_t w =
        std::min<std::int64_t>(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width) -
        std::max(a.x, b.x);
    const std::int64_t h =
        std::min<std::int64_t>(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height) -
        std::max(a.y, b.y);
    // Both sides are tested, since two negative ones would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<WindowRect> WindowGeometry::Load() {
    // Silent only when all four keys are absent; a partial set falls through to the warning below.
    if (!EngineStorage::HasKey(KEY_X) && !EngineStorage::HasKey(KEY_Y) &&
        !EngineStorage::HasKey(KEY_WIDTH) && !EngineStorage::HasKey(KEY_HEIGHT)) {
        return std::nullopt;  // never stored: nothing to say
    }
    const auto x = StoredInt(KEY_X), y = StoredInt(KEY_Y);
    const auto width = StoredInt(KEY_WIDTH), height = StoredInt(KEY_HEIGHT);
    const auto usable = [](const std::optional<int>& side) {
        return side && *side >= MIN_SIDE && *side <= MAX_SIDE;
    };
    if (!x || !y || !usable(width) || !usable(height)) {
        Log::Warning("window: the stored size and position are unusable; opening the default");
        return std::nullopt;
    }
    return WindowRect{*x, *y, *width, *height};
}

WindowRect WindowGeometry::PlaceToStore(const WindowRect& client, FrameInsets frame) {
    return {client.x - frame.left, client.y - frame.top, client.width, client.height};
}

void WindowGeometry::Save(const WindowRect& rect) {
    EngineStorage::SetInt(KEY_X, rect.x);
    EngineStorage::SetInt(KEY_Y, rect.y);
    EngineStorage::SetInt(KEY_WIDTH, rect.width);
    EngineStorage::SetInt(KEY_HEIGHT, rect.height);
    EngineStorage::Save();
}

std::optional<WindowRect> WindowGeometry::FitToDisplays(WindowRect rect,
                                                        const std::vector<WindowRect>& displays) {
    const WindowRect* best = nullptr;
    std::int64_t bestOverlap = 0;
    for (const WindowRect& display : displays) {
        const std::int64_t overlap = Overlap(rect, display);
        // Strictly greater: on a tie the earlier display wins, and one with no overlap is never
        // picked.
        if (overlap > bestOverlap) {
            best = &display;
            bestOverlap = overlap;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    // Shrinking comes first, so that clamp's upper bound cannot fall below its lower one. On a
    // display spanning 0 to 1920, a 400 wide window at x 1800 moves to 1520.
    rect.width = std::min(rect.width, best->width);
    rect.height = std::min(rect.height, best->height);
    rect.x = std::clamp(rect.x, best->x, best->x + best->width - rect.width);
    rect.y = std::clamp(rect.y, best->y, best->y + best->height - rect.height);
    return rect;
}

}  // namespace engine
