/*
 * Compares each text's size with the one it had in the previous frame to choose between exact and
 * band size; EndFrame closes a frame after its ToDraw calls.
 */
#include "engine/backends/sdl/TextSizeBands.h"

#include "engine/backends/sdl/TextTextures.h"

namespace engine {

TextSizeBands::Size TextSizeBands::ToDraw(const void* text, int points, int wrapPixels) {
    auto [it, shownAnew] =
        seen_.try_emplace(text, Seen{points, wrapPixels, kSettledFrames, frame_});
    Seen& seen = it->second;
    if (!shownAnew && seen.frame != frame_) {
        const bool held = seen.points == points && seen.wrapPixels == wrapPixels;
        // A change at frame 10 gives 0, so the band is used through frame 15 and the exact size
        // from frame 16.
        seen.heldFrames = held ? seen.heldFrames + 1 : 0;
        seen.points = points;
        seen.wrapPixels = wrapPixels;
        seen.frame = frame_;
    }
    if (seen.heldFrames >= kSettledFrames) {
        return {points, false};
    }
    return {TextTextures::BandPointSize(points), true};
}

void TextSizeBands::EndFrame() {
    std::erase_if(seen_, [this](const auto& item) { return item.second.frame != frame_; });
    ++frame_;
}

}  // namespace engine
