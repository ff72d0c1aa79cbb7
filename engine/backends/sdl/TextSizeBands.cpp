#include "engine/backends/sdl/TextSizeBands.h"

#include "engine/backends/sdl/TextTextures.h"

namespace engine {

int TextSizeBands::PointsToDraw(const void* text, int points) {
    auto [it, shownAnew] = seen_.try_emplace(text, Seen{points, kSettledFrames, frame_});
    Seen& seen = it->second;
    if (!shownAnew && seen.frame != frame_) {
        seen.heldFrames = seen.points == points ? seen.heldFrames + 1 : 0;
        seen.points = points;
        seen.frame = frame_;
    }
    return seen.heldFrames >= kSettledFrames ? points : TextTextures::BandPointSize(points);
}

void TextSizeBands::EndFrame() {
    std::erase_if(seen_, [this](const auto& item) { return item.second.frame != frame_; });
    ++frame_;
}

}  // namespace engine
