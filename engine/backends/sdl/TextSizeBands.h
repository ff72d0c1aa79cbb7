#pragma once
// Which point size each text on screen is drawn at. A text is drawn at its own size when it is
// first shown and once its size has held for kSettledFrames frames; while its size changes from
// frame to frame (a popup growing in, a pulse) it is drawn from the picture of its size band
// (TextTextures::BandPointSize), which the blit scales down, so a growing text costs a picture
// per band, made once and reused, instead of a new picture every frame.

#include <cstdint>
#include <unordered_map>

namespace engine {

class TextSizeBands {
public:
    static constexpr int kSettledFrames = 3;

    // The point size to draw `text` (a text component) at this frame, asked for at `points`.
    int PointsToDraw(const void* text, int points);
    // Forgets the texts not drawn in the frame that ends; the next frame starts.
    void EndFrame();

private:
    struct Seen {
        int points;
        int heldFrames;  // frames running the text has been asked for at `points`
        std::uint64_t frame;
    };
    std::unordered_map<const void*, Seen> seen_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
