#pragma once
// Which point size each text on screen is drawn at. A text is drawn at its own size when it is
// first shown and once its size (its point size and the width it wraps at, which changes with
// its scale even while the rounded point size holds) has held for kSettledFrames frames; while
// its size changes from
// frame to frame (a popup growing in, a pulse) it is drawn from the picture of its size band
// (TextTextures::BandPointSize), which the blit scales down, so a growing text costs a picture
// per band, made once and reused, instead of a new picture every frame. A band's picture is
// laid out (wrapped) as the text is at the band's size, so it does not change with the size
// it is drawn at.

#include <cstdint>
#include <unordered_map>

namespace engine {

class TextSizeBands {
public:
    static constexpr int kSettledFrames = 6;

    struct Size {
        int points;
        bool band;  // a band's picture, drawn scaled to the size asked
    };
    // The size to draw `text` (a text component) at this frame, asked for at `points` and
    // wrapped at `wrapPixels` (0: not wrapped).
    Size ToDraw(const void* text, int points, int wrapPixels = 0);
    // Forgets the texts not drawn in the frame that ends; the next frame starts.
    void EndFrame();

private:
    struct Seen {
        int points, wrapPixels;
        int heldFrames;  // frames running the text has been asked for at this size
        std::uint64_t frame;
    };
    std::unordered_map<const void*, Seen> seen_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
