// A large scaled blit reaching past the target is drawn by the draw list in bands (so SDL's
// software renderer makes no temporary picture of the whole blit): it must show exactly what
// SDL's own blit of the whole picture shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/sdl/DrawList.h"
#include "tests/sdl/SoftwareScene.h"

namespace {

// Draws one scaled picture twice over the same cleared background, first with a plain
// SDL_RenderCopy and then through engine::DrawList, and counts the pixels that differ. Both draws
// share one software renderer on one surface, so the first result is copied out before the second
// draw overwrites it. The fixture sets SDL up afresh for each BandCase, whose size, tint and alpha
// also decide whether the picture is blended.
constexpr int kSide = 256;  // the target, square

struct BandCase {
    const char* name;
    int sourceWidth, sourceHeight;
    SDL_Rect target;
    SDL_Color tint;
    std::uint32_t alpha;  // of every source pixel
};

class ScaledBandsTest : public ::testing::TestWithParam<BandCase> {
protected:
    void Clear() {
        SDL_SetRenderDrawBlendMode(image_.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(image_.renderer, 10, 20, 30, 255);
        SDL_RenderClear(image_.renderer);
    }

    tessera::test::SoftwareImage image_{kSide, kSide};
};

TEST_P(ScaledBandsTest, ShowWhatTheWholeBlitShows) {
    const BandCase c = GetParam();
    SDL_Texture* texture =
        SDL_CreateTexture(image_.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          c.sourceWidth, c.sourceHeight);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // Every pixel its own colour: a pixel picked from elsewhere shows.
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < c.sourceHeight; ++y) {
        for (int x = 0; x < c.sourceWidth; ++x) {
            pixels.push_back(c.alpha << 24 | static_cast<std::uint32_t>(x) << 12 |
                             static_cast<std::uint32_t>(y));
        }
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), c.sourceWidth * 4);
    const SDL_Rect source{0, 0, c.sourceWidth, c.sourceHeight};
    const bool opaque = c.alpha == 255;

    Clear();
    SDL_SetTextureBlendMode(texture,
                            opaque && c.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    SDL_RenderCopy(image_.renderer, texture, &source, &c.target);
    const std::vector<std::uint32_t> whole = image_.Pixels();

    engine::DrawList list;
    list.Clear(kSide, kSide, {10, 20, 30, 255});
    list.AddCopy(texture, source, c.target, c.tint, opaque);
    list.Submit(image_.renderer);
    const std::vector<std::uint32_t> banded = image_.Pixels();
    SDL_DestroyTexture(texture);

    int differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        differing += whole[i] != banded[i];
    }
    EXPECT_EQ(differing, 0) << c.name;
}

constexpr SDL_Color kWhite{255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Blits, ScaledBandsTest,
    ::testing::Values(
        // A background a hair larger than the screen, as the game draws it.
        BandCase{"background", 63, 113, {-2, -3, 260, 262}, kWhite, 255},
        BandCase{"past the sides only", 70, 90, {-20, 10, 300, 230}, kWhite, 255},
        BandCase{"past the top and bottom only", 90, 70, {5, -30, 240, 330}, kWhite, 255},
        BandCase{"blended and tinted", 63, 113, {-9, -4, 280, 270}, {200, 150, 90, 170}, 200},
        BandCase{"shrunk", 400, 420, {-40, -50, 330, 350}, kWhite, 128},
        BandCase{"past one corner", 50, 50, {100, 120, 300, 300}, {90, 255, 255, 255}, 255}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            // Test names may hold only letters, digits and underscores: "past one corner" becomes
            // "past_one_corner".
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

}  // namespace
