// The PNG writer of screenshots and generated art: what it writes decodes (with SDL2_image, a
// decoder of its own) to exactly the pixels it was given.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/PngFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/Harness.h"

namespace {

using engine::PngFile::Channels;

// Writes generated pictures with PngFile::Write, loads them again through SDL_image and compares
// them byte by byte, over both channel layouts, several sizes and rows with and without padding.
// Write returns an empty optional on success and the reason as text on failure, so a true result
// means an error. The failure test checks that text and that no file is left behind.
struct Case {
    Channels channels;
    int width, height;
    std::size_t padding;  // bytes after each row that are not part of the picture
};

class PngFileTest : public ::testing::TestWithParam<Case> {
protected:
    tessera::test::TempDir dir;
};

TEST_P(PngFileTest, ReadsBackTheSamePixels) {
    const Case c = GetParam();
    const int channels = static_cast<int>(c.channels);
    // Bytes from one row to the next. The 7-pixel Rgb case with 5 bytes of padding has 7 * 3 + 5 =
    // 26, of which 21 are picture.
    const std::size_t stride = static_cast<std::size_t>(c.width) * channels + c.padding;
    // The padding keeps 0xEE, so a writer that ignored the stride would shift the later rows and
    // fail the comparison.
    std::vector<std::uint8_t> pixels(stride * c.height, 0xEE);
    std::uint32_t noise = 12345;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width * channels; ++x) {
            // A fixed seed gives the same picture on each run, and unsigned overflow wraps by
            // definition. The bytes come from bit 16 upward because the low bits of such a
            // generator repeat quickly.
            noise = noise * 1103515245 + 12345;
            pixels[y * stride + x] = static_cast<std::uint8_t>(noise >> 16);
        }
    }
    const std::string path = dir.File("picture.png");
    ASSERT_EQ(engine::PngFile::Write(path, {c.width, c.height, c.channels, pixels.data(), stride}),
              std::nullopt);

    SDL_Surface* read = IMG_Load(path.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    EXPECT_EQ(read->w, c.width);
    EXPECT_EQ(read->h, c.height);
    // The byte comparison below relies on this layout: on a little-endian machine ABGR8888 lies in
    // memory as R, G, B, A, the order the pixels were written in.
    EXPECT_EQ(read->format->format, c.channels == Channels::Rgb
                                        ? static_cast<Uint32>(SDL_PIXELFORMAT_RGB24)
                                        : static_cast<Uint32>(SDL_PIXELFORMAT_ABGR8888));
    // Counted instead of checked one by one: the largest picture has 2,764,800 bytes, and a broken
    // one would flood the log.
    std::size_t differing = 0;
    for (int y = 0; y < c.height; ++y) {
        // The surface has its own row length, which may differ from the stride used for writing.
        const auto* row = static_cast<const std::uint8_t*>(read->pixels) + y * read->pitch;
        for (int x = 0; x < c.width * channels; ++x) {
            differing += row[x] != pixels[y * stride + x];
        }
    }
    EXPECT_EQ(differing, 0u);
    SDL_FreeSurface(read);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngFileTest,
    ::testing::Values(Case{Channels::Rgb, 720, 1280, 0}, Case{Channels::Rgb, 7, 3, 5},
                      Case{Channels::Rgba, 256, 256, 0}, Case{Channels::Rgba, 1, 1, 3}),
    [](const auto& info) {
        return tessera::test::CaseName(info.param.channels == Channels::Rgb ? "Rgb" : "Rgba",
                                       info.param.width, "x", info.param.height, "Padding",
                                       info.param.padding);
    });

TEST(PngFileFailureTest, AnUnwritablePathIsReportedAndLeavesNoFile) {
    tessera::test::TempDir dir;
    const std::uint8_t pixel[3] = {1, 2, 3};
    const std::string path = dir.File("no/such/folder/x.png");
    const auto error = engine::PngFile::Write(path, {1, 1, Channels::Rgb, pixel, 3});
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(path), std::string::npos) << *error;
    // A picture of no size is refused with an error as well.
    EXPECT_TRUE(engine::PngFile::Write(dir.File("empty.png"), {0, 0, Channels::Rgb, pixel, 0}));
    EXPECT_FALSE(std::filesystem::exists(dir.File("empty.png")));
    // Without libpng nothing is written, and the reason names what is missing.
    const auto missing = engine::PngFile::Write(dir.File("x.png"), {1, 1, Channels::Rgb, pixel, 3},
                                                "libpng-missing.so.16");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("libpng-missing.so.16"), std::string::npos) << *missing;
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.png")));
}

}  // namespace
