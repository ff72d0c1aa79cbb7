// A text is drawn at its own size when first shown and once its size holds; while it changes
// from frame to frame it is drawn from its size band's picture, so a growing text draws a few
// pictures, not one per frame.
#include <gtest/gtest.h>

#include <set>

#include "engine/backends/sdl/TextSizeBands.h"
#include "engine/backends/sdl/TextTextures.h"

namespace {

using engine::TextSizeBands;
using engine::TextTextures;

TEST(TextSizeBandsTest, BandsCoverEverySizeAndStayClose) {
    int previous = 0;
    for (int points = 1; points <= TextTextures::kMaxPointSize; ++points) {
        const int band = TextTextures::BandPointSize(points);
        EXPECT_GE(band, points);
        EXPECT_LE(band, points * 9 / 8 + 4) << points;  // drawn at most an eighth smaller
        EXPECT_GE(band, previous) << "bands rise with the size";
        EXPECT_EQ(TextTextures::BandPointSize(band), band) << "a band is its own band";
        previous = band;
    }
}

TEST(TextSizeBandsTest, AGrowingTextUsesItsBandsThenItsOwnSizeOnceItHolds) {
    TextSizeBands sizes;
    const int text = 0;  // stands for a text component
    const TextSizeBands::Size first = sizes.ToDraw(&text, 10);
    EXPECT_EQ(first.points, 10) << "first shown: its own size";
    EXPECT_FALSE(first.band);
    sizes.EndFrame();
    std::set<int> drawn;
    for (int points = 11; points <= 60; ++points) {  // a popup growing in
        const TextSizeBands::Size size = sizes.ToDraw(&text, points);
        EXPECT_TRUE(size.band) << points;
        drawn.insert(size.points);
        sizes.EndFrame();
    }
    EXPECT_LT(drawn.size(), 20U) << "a picture per band, not per size";
    for (int frame = 0; frame < TextSizeBands::kSettledFrames; ++frame) {
        EXPECT_EQ(sizes.ToDraw(&text, 61).points, TextTextures::BandPointSize(61));
        sizes.EndFrame();
    }
    const TextSizeBands::Size settled = sizes.ToDraw(&text, 61);
    EXPECT_EQ(settled.points, 61) << "settled: its own size";
    EXPECT_FALSE(settled.band);
}

TEST(TextSizeBandsTest, ATextShownAgainStartsAtItsOwnSize) {
    TextSizeBands sizes;
    const int text = 0, other = 0;
    sizes.ToDraw(&text, 20);
    sizes.EndFrame();
    EXPECT_EQ(sizes.ToDraw(&text, 23).points, TextTextures::BandPointSize(23));
    sizes.EndFrame();
    sizes.ToDraw(&other, 30);  // a frame without the text: it is hidden
    sizes.EndFrame();
    EXPECT_EQ(sizes.ToDraw(&text, 27).points, 27);
}

}  // namespace
