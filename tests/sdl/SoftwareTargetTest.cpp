// Blends drawn straight into a software renderer's surface (an image of ours or a window's)
// show what SDL's software renderer shows for the same calls, pixel for pixel: a frame drawn
// with and without them is the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include "engine/backends/sdl/DrawList.h"
#include "engine/backends/sdl/SoftwareTarget.h"

namespace {

constexpr int kWidth = 97, kHeight = 61;  // odd, so rows end in a part of a four-pixel step
constexpr int kTextureSide = 40;          // the picture: every kind of alpha
constexpr SDL_Color kWhite{255, 255, 255, 255};

struct Step {
    enum class Kind { Copy, Fill } kind;
    SDL_Rect source, target;
    SDL_Color tint;
    bool opaque = false;  // the opaque picture (else the blended one)
    // The opaque picture drawn as a blended one said to hide only this part of its target.
    SDL_Rect hides{};
    // With `hides`: the blended picture with its core made opaque (kCoreFrom, kCoreSide) instead.
    bool cored = false;
};

// The square of the blended picture the cored one makes opaque.
constexpr int kCoreFrom = 4, kCoreSide = 32;

struct FrameCase {
    const char* name;
    std::vector<Step> steps;
};
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

// What a software renderer draws into: an image of ours, or a window's surface (SDL's dummy
// video driver gives it the format a desktop gives: no alpha).
enum class Target { Image, Window };

// A software renderer drawing into `target`, with a blended and an opaque picture.
class Canvas {
public:
    Canvas(const std::vector<std::uint32_t>& background, const std::vector<std::uint32_t>& picture,
           const std::vector<std::uint32_t>& opaquePicture, Target target = Target::Image) {
        if (target == Target::Image) {
            surface_ =
                SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
            direct_.emplace(renderer_, surface_);
        } else {
            window_ = SDL_CreateWindow("canvas", 0, 0, kWidth, kHeight, SDL_WINDOW_RESIZABLE);
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            direct_ = engine::SoftwareTarget::OfWindow(renderer_, window_);
        }
        std::vector<std::uint32_t> cored = picture;
        for (int y = kCoreFrom; y < kCoreFrom + kCoreSide; ++y) {
            for (int x = kCoreFrom; x < kCoreFrom + kCoreSide; ++x) {
                cored[y * kTextureSide + x] |= 0xFF000000u;
            }
        }
        const std::vector<std::uint32_t>* const pictures[] = {&picture, &opaquePicture, &cored};
        for (const std::vector<std::uint32_t>* pixels : pictures) {
            SDL_Texture* texture =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kTextureSide, kTextureSide);
            SDL_UpdateTexture(texture, nullptr, pixels->data(), kTextureSide * 4);
            textures_.push_back(texture);
        }
        // A background to blend onto: the frame's first call copies it, unblended.
        background_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
        SDL_UpdateTexture(background_, nullptr, background.data(), kWidth * 4);
    }
    ~Canvas() {
        for (SDL_Texture* texture : textures_) {
            SDL_DestroyTexture(texture);
        }
        SDL_DestroyTexture(background_);
        SDL_DestroyRenderer(renderer_);
        if (surface_) {
            SDL_FreeSurface(surface_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The picture turned by `degrees` about (cx, cy), scaled by `scale` (negative: mirrored),
    // cut to `clip`: as SDL's triangles show it, or drawn directly.
    std::vector<std::uint32_t> DrawTurned(float degrees, float scale, SDL_FRect clip,
                                          SDL_Color tint, bool direct) {
        const float turn = degrees * 3.14159265f / 180, cx = 48, cy = 30;
        const float half = kTextureSide * 0.5f;
        auto place = [&](float x, float y) {  // picture pixels from its centre
            return SDL_FPoint{cx + scale * (x * std::cos(turn) - y * std::sin(turn)),
                              cy + x * std::sin(turn) + y * std::cos(turn)};
        };
        const SDL_FPoint corners[] = {place(-half, -half), place(half, -half), place(half, half),
                                      place(-half, half)};
        const SDL_FPoint texels[] = {
            {0, 0}, {kTextureSide, 0}, {kTextureSide, kTextureSide}, {0, kTextureSide}};
        engine::TurnedPicture turned{{corners[0], corners[1], corners[3]},
                                     {texels[0], texels[1], texels[3]},
                                     {0, 0, kTextureSide, kTextureSide},
                                     clip};
        std::vector<SDL_Vertex> vertices;
        for (int k : {0, 1, 2, 0, 2, 3}) {
            vertices.push_back(
                {corners[k], tint, {texels[k].x / kTextureSide, texels[k].y / kTextureSide}});
        }
        engine::DrawList list;
        list.Clear(kWidth, kHeight, {0, 0, 0, 255});
        list.AddCopy(background_, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, kWhite, true);
        list.AddTriangles(textures_[0], vertices.data(), static_cast<int>(vertices.size()),
                          &turned);
        list.Submit(renderer_, direct ? Direct() : nullptr);
        return Pixels();
    }

    std::vector<std::uint32_t> Draw(const std::vector<Step>& steps, bool direct) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        engine::DrawList list;
        list.Clear(width, height, {0, 0, 0, 255});
        list.AddCopy(background_, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, kWhite, true);
        for (const Step& step : steps) {
            if (step.kind == Step::Kind::Fill) {
                list.AddFill(step.target, step.tint);
            } else {
                const bool opaque = step.opaque || step.hides.w > 0;
                list.AddCopy(textures_[step.cored ? 2
                                       : opaque   ? 1
                                                  : 0],
                             step.source, step.target, step.tint, step.opaque, 0, false,
                             step.hides);
            }
        }
        list.Submit(renderer_, direct ? Direct() : nullptr);
        return Pixels();
    }

    // Whether the next frame's blends are drawn directly (else SDL draws them all).
    bool DrawsDirectly() { return direct_ && direct_->BeginFrame(); }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    engine::SoftwareTarget* Direct() { return direct_ ? &*direct_ : nullptr; }
    // What the renderer shows, as a screenshot reads it.
    std::vector<std::uint32_t> Pixels() const {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             width * 4);
        return pixels;
    }

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the image drawn into, when not a window's
    SDL_Renderer* renderer_ = nullptr;
    std::optional<engine::SoftwareTarget> direct_;
    std::vector<SDL_Texture*> textures_;
    SDL_Texture* background_ = nullptr;
};

// Pixels differing between two frames of the same size.
int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        differing += a[i] != b[i];
    }
    return differing;
}

// A background and pictures of random pixels: every kind of alpha.
class RandomPictures : public ::testing::Test {
protected:
    RandomPictures() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        std::mt19937 random(15);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            background_.push_back(random() | (i % 3 ? 0xFF000000u : 0));
        }
        for (int i = 0; i < kTextureSide * kTextureSide; ++i) {
            std::uint32_t pixel = random();
            if (i % 4 == 0) {
                pixel |= 0xFF000000u;
            } else if (i % 4 == 1) {
                pixel &= 0x00FFFFFFu;
            }
            picture_.push_back(pixel);
            opaquePicture_.push_back(pixel | 0xFF000000u);
        }
    }
    ~RandomPictures() override { SDL_Quit(); }

    std::vector<std::uint32_t> background_, picture_, opaquePicture_;
};

class SoftwareTargetTest : public RandomPictures,
                           public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SoftwareTargetTest, ShowsWhatSdlShows) {
    Canvas throughSdl(background_, picture_, opaquePicture_);
    Canvas direct(background_, picture_, opaquePicture_);
    const std::vector<std::uint32_t> expected = throughSdl.Draw(GetParam().steps, false);
    const std::vector<std::uint32_t> drawn = direct.Draw(GetParam().steps, true);
    ASSERT_EQ(drawn.size(), expected.size());
    EXPECT_EQ(Differing(drawn, expected), 0);
    EXPECT_NE(drawn, background_);  // something was drawn
}

// The same frames in a window drawn by SDL's software renderer, whose surface has no alpha.
TEST_P(SoftwareTargetTest, ShowsWhatSdlShowsInAWindow) {
    Canvas throughSdl(background_, picture_, opaquePicture_, Target::Window);
    Canvas direct(background_, picture_, opaquePicture_, Target::Window);
    ASSERT_TRUE(direct.DrawsDirectly());
    const std::vector<std::uint32_t> expected = throughSdl.Draw(GetParam().steps, false);
    const std::vector<std::uint32_t> drawn = direct.Draw(GetParam().steps, true);
    ASSERT_EQ(drawn.size(), expected.size());
    EXPECT_EQ(Differing(drawn, expected), 0);
    EXPECT_GT(Differing(drawn, direct.Draw({}, true)), 0);  // drawn over the background
}

using Kind = Step::Kind;
constexpr SDL_Rect kWhole{0, 0, kTextureSide, kTextureSide};
constexpr SDL_Rect kPart{3, 5, 29, 31};

INSTANTIATE_TEST_SUITE_P(
    Frames, SoftwareTargetTest,
    ::testing::Values(
        FrameCase{"Untinted", {{Kind::Copy, kWhole, {-7, 30, 40, 40}, kWhite}}},
        FrameCase{"AlphaTint", {{Kind::Copy, kWhole, {10, 7, 40, 40}, {255, 255, 255, 160}}}},
        FrameCase{"ColourAndAlphaTint",
                  {{Kind::Copy, kPart, {50, 20, 29, 31}, {255, 209, 77, 200}}}},
        FrameCase{"TintedOverTheTopLeft",
                  {{Kind::Copy, kWhole, {-13, -9, 40, 40}, {90, 255, 255, 13}}}},
        FrameCase{"TintedOverTheBottomRight",
                  {{Kind::Copy, kPart, {80, 45, 29, 31}, {255, 255, 255, 254}}}},
        FrameCase{"TintedOpaquePicture",
                  {{Kind::Copy, kWhole, {30, 10, 40, 40}, {255, 255, 255, 100}, true},
                   {Kind::Copy, kWhole, {5, 20, 40, 40}, {200, 100, 50, 255}, true}}},
        // Plain copies, over the edges, one cut around the part another hides.
        FrameCase{"OpaqueCopies",
                  {{Kind::Copy, kWhole, {-9, 25, 40, 40}, kWhite, true},
                   {Kind::Copy, kWhole, {10, 30, 40, 40}, kWhite, true},
                   {Kind::Copy, kPart, {50, -6, 29, 31}, kWhite, true},
                   {Kind::Copy, kWhole, {70, 30, 40, 40}, kWhite, true}}},
        // Blended pictures whose opaque cores are copied: whole, over the edges, and one cut
        // around a later opaque picture.
        FrameCase{"OpaqueCores",
                  {{Kind::Copy, kWhole, {2, 2, 40, 40}, kWhite, false, {6, 6, 32, 32}, true},
                   {Kind::Copy, kWhole, {-8, 45, 40, 40}, kWhite, false, {-4, 49, 32, 32}, true},
                   {Kind::Copy, kWhole, {40, 5, 40, 40}, kWhite, false, {44, 9, 32, 32}, true},
                   {Kind::Copy, kWhole, {77, 30, 40, 40}, kWhite, false, {81, 34, 32, 32}, true},
                   {Kind::Copy, kWhole, {64, 28, 33, 33}, kWhite, true}}},
        FrameCase{"ScaledUp", {{Kind::Copy, kPart, {4, 3, 88, 57}, kWhite}}},
        FrameCase{"ScaledDownAndTinted",
                  {{Kind::Copy, kWhole, {30, 12, 17, 23}, {255, 255, 255, 77}}}},
        FrameCase{"ScaledOverTheEdge",
                  {{Kind::Copy, kWhole, {70, 40, 50, 30}, {255, 255, 255, 120}}}},
        FrameCase{"ScaledUntintedOverTheTopLeft", {{Kind::Copy, kPart, {-21, -8, 77, 53}, kWhite}}},
        FrameCase{"ScaledDownAndTintedOverEveryEdge",
                  {{Kind::Copy, kWhole, {-3, -2, 103, 66}, {255, 209, 77, 200}}}},
        FrameCase{"Fills",
                  {{Kind::Fill, {}, {0, 0, kWidth, kHeight}, {0, 0, 0, 153}},
                   {Kind::Fill, {}, {-5, 30, 60, 50}, {26, 230, 72, 99}},
                   {Kind::Fill, {}, {40, 10, 20, 20}, {26, 23, 72, 255}}}},
        // Its blends keep their order between calls SDL draws (the background, an
        // opaque fill); a picture scaled first is then blended unscaled as SDL
        // blends it.
        // What later opaque rectangles hide is cut away or left out.
        FrameCase{"HiddenBehindOpaque",
                  {{Kind::Copy, kWhole, {10, 10, 40, 40}, kWhite},
                   {Kind::Fill, {}, {22, 18, 20, 20}, {255, 0, 0, 90}},
                   {Kind::Copy, kWhole, {20, 15, 50, 40}, kWhite, true},
                   {Kind::Copy, kPart, {40, 20, 29, 31}, {255, 255, 255, 140}},
                   {Kind::Fill, {}, {60, 0, 37, 61}, {26, 23, 72, 255}}}},
        // A panel whose opaque core hides what lies below: a dimming fill, a scaled blend
        // (drawn around it with its own picks) and an unscaled one.
        FrameCase{"HiddenBehindAPanelsCore",
                  {{Kind::Fill, {}, {0, 0, kWidth, kHeight}, {0, 0, 0, 153}},
                   {Kind::Copy, kWhole, {3, 2, 83, 51}, {255, 255, 255, 200}},
                   {Kind::Copy, kPart, {30, 12, 29, 31}, kWhite},
                   {Kind::Copy, kWhole, {20, 8, 60, 48}, kWhite, false, {26, 14, 45, 36}}}},
        FrameCase{"MixedWithSdlCalls",
                  {{Kind::Copy, kWhole, {8, 8, 60, 45}, kWhite},
                   {Kind::Copy, kWhole, {20, 4, 40, 40}, kWhite},
                   {Kind::Fill, {}, {10, 10, 70, 30}, {255, 0, 0, 60}},
                   {Kind::Copy, kWhole, {25, 15, 40, 40}, {255, 255, 255, 128}},
                   {Kind::Copy, kPart, {50, 25, 29, 31}, kWhite},
                   {Kind::Fill, {}, {0, 40, 97, 10}, {0, 0, 255, 255}}}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// A frame partly beyond the window's first size, a blend in each kind.
const std::vector<Step> kWindowFrame{{Kind::Copy, kWhole, {-7, 30, 40, 40}, kWhite},
                                     {Kind::Fill, {}, {10, 10, 110, 70}, {255, 0, 0, 60}},
                                     {Kind::Copy, kPart, {90, 50, 29, 31}, {255, 209, 77, 200}},
                                     {Kind::Copy, kWhole, {60, 20, 70, 50}, {255, 255, 255, 120}}};

using WindowTargetTest = RandomPictures;

// A resize gives the window a new surface: the next frame is drawn into that one.
TEST_F(WindowTargetTest, AResizedWindowIsDrawnWhole) {
    Canvas throughSdl(background_, picture_, opaquePicture_, Target::Window);
    Canvas direct(background_, picture_, opaquePicture_, Target::Window);
    throughSdl.Draw(kWindowFrame, false);
    direct.Draw(kWindowFrame, true);
    for (Canvas* canvas : {&throughSdl, &direct}) {
        SDL_SetWindowSize(canvas->window(), kWidth + 40, kHeight + 30);
    }
    ASSERT_TRUE(direct.DrawsDirectly());
    const std::vector<std::uint32_t> expected = throughSdl.Draw(kWindowFrame, false);
    const std::vector<std::uint32_t> drawn = direct.Draw(kWindowFrame, true);
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>((kWidth + 40) * (kHeight + 30)));
    ASSERT_EQ(expected.size(), drawn.size());
    EXPECT_EQ(Differing(drawn, expected), 0);
}

// With a scale, viewport or clip set, the target's pixels are not the renderer's coordinates:
// SDL draws the whole frame.
struct RendererSetting {
    const char* name;
    void (*apply)(SDL_Renderer* renderer);
};
void PrintTo(const RendererSetting& setting, std::ostream* out) {
    *out << setting.name;
}

class WindowSettingTest : public RandomPictures,
                          public ::testing::WithParamInterface<RendererSetting> {};

TEST_P(WindowSettingTest, LeavesTheFrameToSdl) {
    Canvas throughSdl(background_, picture_, opaquePicture_, Target::Window);
    Canvas direct(background_, picture_, opaquePicture_, Target::Window);
    GetParam().apply(throughSdl.renderer());
    GetParam().apply(direct.renderer());
    EXPECT_FALSE(direct.DrawsDirectly());
    EXPECT_EQ(Differing(direct.Draw(kWindowFrame, true), throughSdl.Draw(kWindowFrame, false)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WindowSettingTest,
    ::testing::Values(RendererSetting{"Scale",
                                      [](SDL_Renderer* r) { SDL_RenderSetScale(r, 2, 1.5f); }},
                      RendererSetting{"Viewport",
                                      [](SDL_Renderer* r) {
                                          const SDL_Rect viewport{10, 5, 60, 40};
                                          SDL_RenderSetViewport(r, &viewport);
                                      }},
                      RendererSetting{"Clip",
                                      [](SDL_Renderer* r) {
                                          const SDL_Rect clip{12, 8, 50, 30};
                                          SDL_RenderSetClipRect(r, &clip);
                                      }}),
    [](const ::testing::TestParamInfo<RendererSetting>& info) { return info.param.name; });

// A turned picture drawn directly shows what SDL's triangles show, but for a texel or a pixel
// where they round differently: a smooth picture (each texel 3 levels from the next) differs by
// more than two texels' worth only along its edges.
struct TurnCase {
    const char* name;
    float degrees, scale;
    SDL_FRect clip;
};

class TurnedPictureTest : public ::testing::TestWithParam<TurnCase> {
protected:
    TurnedPictureTest() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        background_.assign(kWidth * kHeight, 0xFF203040);
        for (int y = 0; y < kTextureSide; ++y) {
            for (int x = 0; x < kTextureSide; ++x) {
                picture_.push_back(0xC8000000u | static_cast<std::uint32_t>(3 * x) << 16 |
                                   static_cast<std::uint32_t>(3 * y) << 8 | 0x80);
            }
        }
    }
    ~TurnedPictureTest() override { SDL_Quit(); }
    std::vector<std::uint32_t> background_, picture_;
};

TEST_P(TurnedPictureTest, ShowsWhatTrianglesShowButForRoundingAtEdges) {
    const TurnCase& c = GetParam();
    Canvas throughSdl(background_, picture_, picture_);
    Canvas direct(background_, picture_, picture_);
    const SDL_Color tint{255, 255, 255, 180};
    const std::vector<std::uint32_t> expected =
        throughSdl.DrawTurned(c.degrees, c.scale, c.clip, tint, false);
    const std::vector<std::uint32_t> drawn =
        direct.DrawTurned(c.degrees, c.scale, c.clip, tint, true);
    // The triangles here are not cut to the clip: only pixels inside it are compared, and
    // nothing outside it may be drawn.
    int shown = 0, far = 0, outside = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const float x = static_cast<float>(i % kWidth) + 0.5f,
                    y = static_cast<float>(i / kWidth) + 0.5f;
        if (x < c.clip.x || x >= c.clip.x + c.clip.w || y < c.clip.y || y >= c.clip.y + c.clip.h) {
            outside += drawn[i] != background_[i];
            continue;
        }
        shown += expected[i] != background_[i];
        int worst = 0;
        for (int shift : {0, 8, 16}) {
            worst = std::max(worst, std::abs(static_cast<int>(drawn[i] >> shift & 255) -
                                             static_cast<int>(expected[i] >> shift & 255)));
        }
        far += worst > 6;
    }
    EXPECT_GT(shown, 200);
    EXPECT_LE(far, 4 * kTextureSide) << "of " << shown << " pixels shown";
    EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedPictureTest,
    ::testing::Values(TurnCase{"Thirty", 30, 1, {0, 0, kWidth, kHeight}},
                      TurnCase{"FortyFiveCut", -45, 1, {20.5f, 10.25f, 50, 30}},
                      TurnCase{"MirroredAndTurned", 100, -1, {0, 0, kWidth, kHeight}},
                      TurnCase{"OverTheEdge", 15, 1, {-10, -10, 200, 200}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

}  // namespace
