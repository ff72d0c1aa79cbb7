// The SDL scene renderer, drawing offscreen into a 100 x 100 image: depth order, tint, masks,
// nine-slices, fills, UI over the world, text.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawAhead.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/sdl/SoftwareScene.h"
#include "tests/support/CaseName.h"
#include "tests/support/Harness.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using tessera::test::SoftwareImage;

constexpr int kSize = 100;         // pixels, square
constexpr float kUnitsShown = 10;  // by the camera, across and up: 10 pixels per unit

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// Lets GoogleTest print the colours of a failed comparison instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A square of one colour, side / pixelsPerUnit world units wide: the defaults give 4 / 4 = 1 unit,
// while 8 pixels at 4 per unit give 2.
engine::SpritePtr SolidSprite(std::uint32_t argb, int side = 4, float pixelsPerUnit = 4) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = sprite->height = side;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pixels.assign(side * side, argb);
    return sprite;
}

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// A panel filling a new canvas.
GameObject* CanvasPanel() {
    auto* canvas = GameObject::Create("canvas")->AddComponent<engine::Canvas>();
    auto* panel = GameObject::Create("panel", &canvas->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    return panel;
}

class RendererTest : public tessera::test::GameTest {
protected:
    RendererTest() {
        engine::Screen::SetSize(kSize, kSize);
        tessera::test::AddMiddleCamera(kUnitsShown);
    }
    ~RendererTest() override { engine::Screen::SetSize(720, 1280); }

    // The position is local, so under a parent it is an offset from that parent. The returned
    // renderer belongs to its new object, and tests go on changing it between draws.
    engine::SpriteRenderer* Sprite(engine::SpritePtr sprite, engine::Vec3 at = {},
                                   GameObject* parent = nullptr) {
        auto* object = GameObject::Create("sprite", parent ? &parent->transform() : nullptr);
        object->transform().localPosition = at;
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = std::move(sprite);
        return renderer;
    }

    // Draws the frame unless the target already shows it; whether it drew.
    bool Draw() { return picture_.scene.Draw(); }
    // Makes what the screens waiting to be drawn ahead show, with time enough or none.
    void DrawAhead(bool inTime = true) {
        picture_.scene.DrawAhead(inTime
                                     ? std::chrono::steady_clock::now() + std::chrono::seconds(10)
                                     : std::chrono::steady_clock::time_point{});
    }
    std::size_t TextureBytes() const { return picture_.budget.UsedBytes(); }

    // The colour at a world point after drawing.
    Rgb At(Vec2 world) {
        picture_.scene.Draw();
        SDL_RenderPresent(picture_.image.renderer);
        const int x = static_cast<int>(world.x * 10 + kSize / 2);
        const int y = static_cast<int>(kSize / 2 - world.y * 10);  // rows from the top
        const SDL_Surface& surface = *picture_.image.surface;
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
                static_cast<int>(p & 255)};
    }

private:
    tessera::test::SoftwareScene picture_{kSize, kSize};
};

struct DepthCase {
    const char* name;
    float zFirst;
    int orderFirst;
    float zSecond;
    int orderSecond;
    Rgb onTop;  // the first sprite is red, the second blue
};

class DepthOrderTest : public RendererTest, public ::testing::WithParamInterface<DepthCase> {};

// Both sprites lie at the same place, so the colour at the centre tells which was drawn last. In
// SmallerZNearer the red sprite wins at z 0 although the blue one at z 1 has order 5: depth comes
// before sorting order. With both equal, the sprite created second covers the first.
TEST_P(DepthOrderTest, NearerThenHigherOrderThenLaterWakeIsOnTop) {
    const DepthCase& c = GetParam();
    Sprite(SolidSprite(kRed), {0, 0, c.zFirst})->sortingOrder = c.orderFirst;
    Sprite(SolidSprite(kBlue), {0, 0, c.zSecond})->sortingOrder = c.orderSecond;
    EXPECT_EQ(At({0, 0}), c.onTop);
}

INSTANTIATE_TEST_SUITE_P(Cases, DepthOrderTest,
                         ::testing::Values(DepthCase{"SmallerZNearer", 0, 0, 1, 5, {255, 0, 0}},
                                           DepthCase{"LargerZFarther", 2, 0, -1, 0, {0, 0, 255}},
                                           DepthCase{"EqualZHigherOrder", 0, 3, 0, 1, {255, 0, 0}},
                                           DepthCase{
                                               "EqualZAndOrderLaterWake", 0, 0, 0, 0, {0, 0, 255}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RendererTest, TintMultipliesColourAndAlphaAndScaleSizes) {
    auto* sprite = Sprite(SolidSprite(0xFFFFFFFF, 8));  // 2 x 2 units
    sprite->color = {1, 0.5f, 0, 0.5f};
    const Rgb c = At({0.8f, 0});
    // Half transparent over black: red is 255 x 1 x 0.5, about 128, and green 255 x 0.5 x 0.5,
    // about 64. The tolerance leaves room for rounding in the tint and the blend.
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.g, 64, 3);
    EXPECT_EQ(c.b, 0);
    sprite->transform().localScale = {0.5f, 0.5f, 1};  // 1 x 1 units now
    // The sprite now ends at x = 0.5, so the point at 0.8, inside it before, shows the background.
    EXPECT_EQ(At({0.8f, 0}), (Rgb{0, 0, 0}));
}

TEST_F(RendererTest, SpriteMaskClipsItsChildrenToItsBox) {
    auto* maskObject = GameObject::Create("mask");
    maskObject->AddComponent<engine::SpriteMask>()->sprite = SolidSprite(kGreen, 8, 4);  // 2 x 2
    // The child reaches from -3 to 3 and the mask only from -1 to 1. The points at 2.5 are
    // therefore inside the child but outside the mask, and must stay black.
    Sprite(SolidSprite(kRed, 24, 4), {}, maskObject);                                    // 6 x 6
    EXPECT_EQ(At({0.5f, 0.5f}), (Rgb{255, 0, 0}));
    EXPECT_EQ(At({2.5f, 0}), (Rgb{0, 0, 0}));
    EXPECT_EQ(At({0, -2.5f}), (Rgb{0, 0, 0}));
}

TEST_F(RendererTest, SlicedSpriteKeepsItsBorders) {
    // 8 x 8 pixels at 2 per unit; a 2-pixel red border around green.
    auto framed = std::make_shared<engine::Sprite>(*SolidSprite(kGreen, 8, 2));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Columns and rows 2 to 5 stay green, which leaves a frame two pixels wide.
            if (x < 2 || x > 5 || y < 2 || y > 5) {
                framed->pixels[y * 8 + x] = kRed;
            }
        }
    }
    for (float& border : framed->border) {
        border = 2;
    }
    auto* sprite = Sprite(framed);
    // At its natural size the picture is 4 units wide. Sliced, the left border covers -4 to -3, so
    // -2.5 is already green. Stretched, each of the 8 columns becomes 1 unit wide, the border
    // reaches -2, and -2.5 turns red.
    sprite->size = {8, 3};  // x from -4 to 4; a border is 1 unit when sliced, 2 when stretched
    sprite->sliced = true;
    EXPECT_EQ(At({-3.5f, 0}), (Rgb{255, 0, 0}));
    EXPECT_EQ(At({-2.5f, 0}), (Rgb{0, 255, 0}));
    sprite->sliced = false;
    EXPECT_EQ(At({-2.5f, 0}), (Rgb{255, 0, 0}));
}

TEST_F(RendererTest, CanvasDrawsOverTheWorldAndFillsPartOfAnImage) {
    Sprite(SolidSprite(kRed, 4, 0.4f));  // 10 x 10 units: the whole view
    GameObject* panel = CanvasPanel();
    auto* image = panel->AddComponent<engine::Image>();
    image->color = {0, 0, 1, 1};
    image->type = engine::Image::Type::Filled;
    image->fillAmount = 0.5f;
    EXPECT_EQ(At({-2.5f, 0}), (Rgb{0, 0, 255}));
    EXPECT_EQ(At({2.5f, 0}), (Rgb{255, 0, 0}));
    image->fillMethod = engine::Image::FillMethod::Radial360;  // clockwise from the top
    EXPECT_EQ(At({2.5f, 2.5f}), (Rgb{0, 0, 255}));
    EXPECT_EQ(At({-2.5f, 2.5f}), (Rgb{255, 0, 0}));
}

TEST_F(RendererTest, TextMeshAndUiTextLeaveInk) {
    auto* label = GameObject::Create("label");
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = "\xE2\x96\x88\xE2\x96\x88";  // two full blocks, solid ink at the centre
    text->characterSize = 2;
    EXPECT_EQ(At({0, 0}), (Rgb{255, 255, 255}));
    text->color = {0, 1, 0, 1};
    // The text is the same and only its colour differs, so a cached picture of the text must not
    // keep the old colour.
    EXPECT_EQ(At({0, 0}), (Rgb{0, 255, 0}));
    text->anchor = engine::TextAnchor::MiddleLeft;  // the block now starts at the centre
    // Centred, the two blocks covered this point as well; anchored at their left edge they begin
    // at x = 0 and leave it black.
    EXPECT_EQ(At({-0.5f, 0}), (Rgb{0, 0, 0}));
    EXPECT_EQ(At({0.5f, 0}), (Rgb{0, 255, 0}));
}

// 8 x 8 pixels at 4 per unit (2 x 2 units), a colour in each quarter.
engine::SpritePtr QuarteredSprite() {
    // Four different colours make a turn or a mirroring visible, which a picture of one colour or
    // a symmetric one would hide.
    auto sprite = SolidSprite(kRed, 8, 4);
    auto quartered = std::make_shared<engine::Sprite>(*sprite);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool top = y < 4, left = x < 4;  // rows run from the top
            quartered->pixels[y * 8 + x] =
                top ? (left ? kRed : kGreen) : (left ? kBlue : 0xFFFFFFFF);
        }
    }
    return quartered;
}

struct TurnCase {
    const char* name;
    float degrees;
    engine::Vec3 scale;
};

class QuarterTurnTest : public RendererTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    std::vector<Rgb> Quarters() {
        // The order is top left, top right, bottom left, bottom right. Each point is the middle of
        // a quarter, far from the edges between colours, so a small turn of the sprite does not
        // change what it reads.
        return {At({-0.5f, 0.5f}), At({0.5f, 0.5f}), At({-0.5f, -0.5f}), At({0.5f, -0.5f})};
    }
};

// Upright and quarter-turned pictures are blitted, others drawn as triangles: both must show
// the picture the same way round.
TEST_P(QuarterTurnTest, BlitShowsWhatTrianglesShowAtANearbyAngle) {
    const TurnCase& c = GetParam();
    auto* sprite = Sprite(QuarteredSprite());
    sprite->transform().localScale = c.scale;
    sprite->transform().localRotationZ = c.degrees;
    const std::vector<Rgb> blitted = Quarters();
    // One degree more is no longer a quarter turn, so the same sprite takes the triangle path. It
    // moves the sampled spots by about 0.01 units, a fraction of a pixel, so the four colours must
    // stay equal.
    sprite->transform().localRotationZ = c.degrees + 1;
    EXPECT_EQ(blitted, Quarters());
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarterTurnTest,
                         ::testing::Values(TurnCase{"Upright", 0, {1, 1, 1}},
                                           TurnCase{"Quarter", 90, {1, 1, 1}},
                                           TurnCase{"Half", 180, {1, 1, 1}},
                                           TurnCase{"ThreeQuarters", 270, {1, 1, 1}},
                                           TurnCase{"BeyondAFullTurn", 450, {1, 1, 1}},
                                           TurnCase{"MirroredAcross", 0, {-1, 1, 1}},
                                           TurnCase{"MirroredUpDown", 0, {1, -1, 1}},
                                           TurnCase{"MirroredAndTurned", 90, {-1, 1, 1}}),
                         [](const auto& info) { return info.param.name; });

// A mask cutting through an upright picture leaves the part of the picture inside it (blitted:
// only turned pictures are cut into triangles).
TEST_F(RendererTest, PartlyMaskedPictureShowsItsPartInsideTheMask) {
    auto* maskObject = GameObject::Create("mask");
    maskObject->transform().localPosition = {0.5f, 0.5f, 0};
    maskObject->AddComponent<engine::SpriteMask>()->sprite = SolidSprite(kGreen, 8, 4);  // 2 x 2
    // The offset cancels the mask's own position, which puts the middle of the picture, where its
    // quarters meet, at the world origin.
    auto* sprite = Sprite(QuarteredSprite(), {-0.5f, -0.5f, 0}, maskObject);
    sprite->transform().localScale = {2, 2, 1};  // from -2 to 2, the mask from -0.5 to 1.5
    // The first four points lie inside the mask, one in each quarter; the last three lie inside
    // the picture but outside the mask and must be black. The corner (1.8, 1.8), for example, is
    // within the picture's edge at 2 but beyond the mask's at 1.5.
    const std::vector<Vec2> points{{-0.25f, 1}, {1, 1},     {-0.25f, -0.25f}, {1, -0.25f},
                                   {-1, 1},     {1, -1.2f}, {1.8f, 1.8f}};
    auto shown = [&] {
        std::vector<Rgb> colours;
        for (Vec2 p : points) {
            colours.push_back(At(p));
        }
        return colours;
    };
    EXPECT_EQ(shown(), (std::vector<Rgb>{{255, 0, 0},
                                         {0, 255, 0},
                                         {0, 0, 255},
                                         {255, 255, 255},
                                         {0, 0, 0},
                                         {0, 0, 0},
                                         {0, 0, 0}}));
}

// Fixes the colours themselves. The quarter-turn test only compares two ways of drawing, and would
// pass if both were wrong in the same way.
TEST_F(RendererTest, UprightPictureKeepsItsQuarters) {
    Sprite(QuarteredSprite());
    EXPECT_EQ(At({-0.5f, 0.5f}), (Rgb{255, 0, 0}));
    EXPECT_EQ(At({0.5f, 0.5f}), (Rgb{0, 255, 0}));
    EXPECT_EQ(At({-0.5f, -0.5f}), (Rgb{0, 0, 255}));
    EXPECT_EQ(At({0.5f, -0.5f}), (Rgb{255, 255, 255}));
}

// Each change to the scene (colour, position, a new sprite, a destroyed one) must cause exactly
// one draw, and a second call without a change must be skipped.
TEST_F(RendererTest, AFrameThatShowsNothingNewIsNotDrawnAgain) {
    auto* sprite = Sprite(SolidSprite(kRed));
    EXPECT_TRUE(Draw());
    EXPECT_FALSE(Draw());
    sprite->color = {1, 1, 1, 0.5f};
    EXPECT_TRUE(Draw());
    EXPECT_FALSE(Draw());
    sprite->transform().localPosition = {0.1f, 0, 0};
    EXPECT_TRUE(Draw());
    Sprite(SolidSprite(kGreen), {3, 3, 0});  // a new picture
    EXPECT_TRUE(Draw());
    engine::Destroy(&sprite->gameObject());
    // A frame is run after Destroy so that the object is gone from the scene before the next draw.
    Frames(1);
    EXPECT_TRUE(Draw());
    EXPECT_FALSE(Draw());
    // At() calls Draw again, which has nothing new to do, so these colours come from the frame
    // already in the surface. Skipping must leave that image intact.
    EXPECT_EQ(At({0, 0}), (Rgb{0, 0, 0}));  // the frame on screen is the current one
    EXPECT_EQ(At({3, 3}), (Rgb{0, 255, 0}));
}

// A hidden panel, as a popup waits to open: a picture and a line of text over the canvas.
GameObject* HiddenPanel() {
    GameObject* panel = CanvasPanel();
    panel->AddComponent<engine::Image>()->sprite = SolidSprite(kBlue, 16);
    auto* label = GameObject::Create("label", &panel->transform());
    auto* text = label->AddComponent<engine::Text>();
    text->text = "GO";
    text->fontSize = 20;
    text->color = {1, 0, 0, 1};
    panel->SetActive(false);
    return panel;
}

TEST_F(RendererTest, AScreenDrawnAheadOpensAndSwellsWithoutNewPictures) {
    GameObject* panel = HiddenPanel();
    Draw();
    const std::size_t before = TextureBytes();
    engine::DrawAhead::Request(*panel, 1, 1.1f);
    DrawAhead(false);  // no time to spare: nothing made, the screen still waits
    EXPECT_EQ(TextureBytes(), before);
    DrawAhead();
    const std::size_t ahead = TextureBytes();
    EXPECT_GT(ahead, before);
    panel->SetActive(true);
    EXPECT_EQ(At({-4, -4}), (Rgb{0, 0, 255})) << "drawn as it would have been";
    EXPECT_EQ(TextureBytes(), ahead) << "its first frame made no picture";
    for (float scale : {1.03f, 1.06f, 1.1f, 1.06f, 1.03f, 1.0f}) {  // a popup's pulse
        panel->transform().localScale = {scale, scale, 1};
        Draw();
    }
    EXPECT_EQ(TextureBytes(), ahead) << "nor did its pulse";
}

TEST_F(RendererTest, AScreenGoneBeforeItIsDrawnAheadIsPassedOver) {
    GameObject* panel = HiddenPanel();
    Draw();
    const std::size_t before = TextureBytes();
    engine::DrawAhead::Request(*panel);
    engine::Destroy(panel);
    Frames(1);
    DrawAhead();
    EXPECT_EQ(TextureBytes(), before);
}

TEST(SpriteTexturesTest, SmallSpritesShareAPageThatGoesWithTheirLastHolder) {
    const SoftwareImage image(8, 8);
    SDL_Renderer* const renderer = image.renderer;
    {
        engine::TextureBudget budget(engine::TextureBudget::kDefaultMegabytes << 20);
        engine::SpriteTextures textures(renderer, budget);
        std::vector<engine::SpritePtr> small;
        for (int k = 0; k < 20; ++k) {
            small.push_back(SolidSprite(kRed, 40));
            ASSERT_NE(textures.Get(small.back()), nullptr);
        }
        const engine::SpriteRegion first = *textures.Get(small.front());
        const engine::SpriteRegion last = *textures.Get(small.back());
        EXPECT_EQ(first.texture, last.texture);
        EXPECT_FALSE(SDL_HasIntersection(&first.rect, &last.rect));
        EXPECT_EQ(textures.PageCount(), 1u);
        auto large = SolidSprite(kBlue, engine::SpriteTextures::kMaxPackedSide + 1);
        EXPECT_NE(textures.Get(large)->texture, first.texture);
        EXPECT_EQ(textures.PageCount(), 1u);  // a large sprite has a texture of its own
        small.clear();
        textures.DropUnused();
        EXPECT_EQ(textures.PageCount(), 0u);
    }
}

// Pages are small, so a screen's pictures spread over several: each region still shows its
// own sprite's pixels, and nothing of a neighbour's (the edge repeated around it stays inside).
// A panel's edge, opaque but for a rim of shadow: its opaque core is what it hides.
TEST(SpriteTexturesTest, APartsOpaqueCoreLeavesOutItsTranslucentRim) {
    const SoftwareImage image(8, 8);
    {
        engine::TextureBudget budget(engine::TextureBudget::kDefaultMegabytes << 20);
        engine::SpriteTextures textures(image.renderer, budget);
        auto edge = std::const_pointer_cast<engine::Sprite>(SolidSprite(kBlue, 20));
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                if (x < 3 || y >= 18 || (x == 10 && y == 0)) {
                    edge->pixels[y * 20 + x] = 0x40000000;  // shadow
                }
            }
        }
        const engine::SpriteRegion region = *textures.Get(edge);
        const SDL_Rect& r = region.rect;
        const engine::RegionLook look = textures.LookOf(region, r);
        EXPECT_EQ(look.kind, engine::RegionLook::Kind::Mixed);
        // Inside the rim on the left and the bottom, and below the speck at the top.
        const SDL_Rect core = look.opaqueCore;
        EXPECT_EQ((std::vector<int>{core.x - r.x, core.y - r.y, core.w, core.h}),
                  (std::vector<int>{3, 1, 17, 17}));
        EXPECT_EQ(textures.LookOf(region, {r.x, r.y, 3, 20}).opaqueCore.w, 0) << "all rim";
    }
}

TEST(SpriteTexturesTest, SpritesSpreadOverPagesEachShowTheirOwnPixels) {
    constexpr int kTarget = engine::SpriteTextures::kMaxPackedSide + 2;
    const SoftwareImage image(kTarget, kTarget);
    SDL_Surface* const surface = image.surface;
    SDL_Renderer* const renderer = image.renderer;
    {
        engine::TextureBudget budget(engine::TextureBudget::kDefaultMegabytes << 20);
        engine::SpriteTextures textures(renderer, budget);
        std::vector<engine::SpritePtr> sprites;
        for (int k = 0; k < 24; ++k) {
            // Sizes from a few pixels to the largest packed side; each pixel names its sprite
            // and place.
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->width = 3 + (k * 37) % (engine::SpriteTextures::kMaxPackedSide - 2);
            sprite->height = 3 + (k * 53) % (engine::SpriteTextures::kMaxPackedSide - 2);
            for (int y = 0; y < sprite->height; ++y) {
                for (int x = 0; x < sprite->width; ++x) {
                    sprite->pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(k) << 16 |
                                             static_cast<std::uint32_t>(x) << 8 |
                                             static_cast<std::uint32_t>(y));
                }
            }
            sprites.push_back(std::move(sprite));
        }
        for (const engine::SpritePtr& sprite : sprites) {
            ASSERT_NE(textures.Get(sprite), nullptr);
        }
        EXPECT_GT(textures.PageCount(), 1u);
        for (const engine::SpritePtr& sprite : sprites) {
            const engine::SpriteRegion region = *textures.Get(sprite);
            EXPECT_EQ(region.rect.w, sprite->width);
            EXPECT_EQ(region.rect.h, sprite->height);
            EXPECT_LE(region.rect.x + region.rect.w, region.textureWidth);
            EXPECT_LE(region.rect.y + region.rect.h, region.textureHeight);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            SDL_SetTextureBlendMode(region.texture, SDL_BLENDMODE_NONE);
            const SDL_Rect target{1, 1, sprite->width, sprite->height};
            SDL_RenderCopy(renderer, region.texture, &region.rect, &target);
            SDL_RenderFlush(renderer);
            const auto* shown = static_cast<const std::uint32_t*>(surface->pixels);
            int wrong = 0;
            for (int y = 0; y < kTarget; ++y) {
                for (int x = 0; x < kTarget; ++x) {
                    const bool inside =
                        x >= 1 && y >= 1 && x <= sprite->width && y <= sprite->height;
                    const std::uint32_t expected =
                        inside ? sprite->pixels[(y - 1) * sprite->width + x - 1] : 0;
                    wrong += (shown[y * kTarget + x] & 0xFFFFFFu) != (expected & 0xFFFFFFu);
                }
            }
            EXPECT_EQ(wrong, 0) << sprite->width << "x" << sprite->height;
        }
    }
}

// Once uploaded, pixels that can be read again are let go (those of the sprite last worked on
// stay until another's are asked for, or the frame ends); asked for again (the look of a part
// not seen yet, a scaled copy), they are read back and give what the first read gave.
TEST(SpriteTexturesTest, PixelsAreLetGoOnceUploadedAndReadAgainWhenAsked) {
    const SoftwareImage image(16, 8);
    SDL_Surface* const surface = image.surface;
    SDL_Renderer* const renderer = image.renderer;
    {
        engine::TextureBudget budget(engine::TextureBudget::kDefaultMegabytes << 20);
        engine::SpriteTextures textures(renderer, budget);
        int reads = 0;
        auto read = std::make_shared<engine::Sprite>();
        read->width = 8;
        read->height = 4;
        read->readPixels = [&reads] {  // left half red, right half green
            ++reads;
            std::vector<std::uint32_t> pixels;
            for (int k = 0; k < 32; ++k) {
                pixels.push_back(k % 8 < 4 ? kRed : kGreen);
            }
            return pixels;
        };
        const engine::SpritePtr inMemory = SolidSprite(kBlue, 4);

        const engine::SpriteRegion region = *textures.Get(read);
        EXPECT_EQ(reads, 1);
        EXPECT_FALSE(read->pixels.empty()) << "the sprite last worked on keeps them";
        ASSERT_NE(textures.Get(inMemory), nullptr);
        EXPECT_TRUE(read->pixels.empty()) << "uploaded, then let go";
        EXPECT_FALSE(inMemory->pixels.empty()) << "nothing could read them again";

        const SDL_Rect left{region.rect.x, region.rect.y, 4, 4};
        const SDL_Rect right{region.rect.x + 4, region.rect.y, 4, 4};
        EXPECT_EQ(textures.LookOf(region, left).color, kRed);
        EXPECT_EQ(textures.LookOf(region, right).color, kGreen);
        EXPECT_EQ(textures.LookOf(region, right).kind, engine::RegionLook::Kind::Uniform);
        EXPECT_EQ(reads, 2) << "read back once for both parts";
        textures.DropUnused();
        EXPECT_TRUE(read->pixels.empty()) << "let go at the end of the frame";

        const engine::SpriteRegion* copy = nullptr;
        for (int frame = 0; frame <= engine::SpriteTextures::kSettledFrames && !copy; ++frame) {
            copy = textures.Scaled(region, region.rect, 16, 8);
            textures.DropUnused();
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(reads, 3);
        SDL_SetTextureBlendMode(copy->texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, copy->texture, &copy->rect, nullptr);
        SDL_RenderFlush(renderer);
        const auto* shown = static_cast<const std::uint32_t*>(surface->pixels);
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(shown[5 * 16 + x], x < 8 ? kRed : kGreen) << "column " << x;
        }
    }
}

// A copy kept at a drawn size picks the pixels SDL's own scaling picks: the same picture, not
// one shifted by a pixel once the copy is made. Opaque, it is the same to the bit; blended,
// within one level (SDL rounds its blend of unscaled copies differently from scaled ones).
struct ScaledCase {
    int sourceWidth, sourceHeight, width, height;
    std::uint32_t alpha;  // of every pixel
};

class ScaledCopyTest : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledCopyTest, ShowsWhatScalingShows) {
    const ScaledCase c = GetParam();
    const SoftwareImage image(c.width, c.height);
    SDL_Surface* const surface = image.surface;
    SDL_Renderer* const renderer = image.renderer;
    // Every pixel its own colour: a pixel picked from elsewhere shows.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = c.sourceWidth;
    sprite->height = c.sourceHeight;
    for (int y = 0; y < c.sourceHeight; ++y) {
        for (int x = 0; x < c.sourceWidth; ++x) {
            sprite->pixels.push_back(c.alpha << 24 | static_cast<std::uint32_t>(x) << 12 |
                                     static_cast<std::uint32_t>(y));
        }
    }
    std::vector<std::uint32_t> scaled, copied;
    {
        engine::TextureBudget budget(engine::TextureBudget::kDefaultMegabytes << 20);
        engine::SpriteTextures textures(renderer, budget);
        const engine::SpriteRegion region = *textures.Get(sprite);
        auto drawOnce = [&](const engine::SpriteRegion& from, const SDL_Rect& source) {
            SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
            SDL_RenderClear(renderer);
            SDL_SetTextureBlendMode(from.texture,
                                    c.alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_Rect target{0, 0, c.width, c.height};
            SDL_RenderCopy(renderer, from.texture, &source, &target);
            SDL_RenderFlush(renderer);
            const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
            return std::vector<std::uint32_t>(pixels, pixels + c.width * c.height);
        };
        scaled = drawOnce(region, region.rect);
        const engine::SpriteRegion* copy = nullptr;
        for (int frame = 0; frame <= engine::SpriteTextures::kSettledFrames && !copy; ++frame) {
            copy = textures.Scaled(region, region.rect, c.width, c.height);
            textures.DropUnused();
        }
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->rect.w, c.width);
        copied = drawOnce(*copy, copy->rect);
    }
    ASSERT_EQ(scaled.size(), copied.size());
    const int slack = c.alpha == 255 ? 0 : 1;
    int worst = 0;
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        for (int shift : {0, 8, 16}) {  // the colour channels
            worst = std::max(worst, std::abs(static_cast<int>(scaled[i] >> shift & 255) -
                                             static_cast<int>(copied[i] >> shift & 255)));
        }
    }
    EXPECT_LE(worst, slack);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaledCopyTest,
    ::testing::Values(ScaledCase{568, 94, 566, 94, 255}, ScaledCase{568, 94, 566, 94, 200},
                      ScaledCase{227, 38, 228, 38, 200}, ScaledCase{89, 32, 87, 32, 128},
                      ScaledCase{37, 41, 113, 97, 255}, ScaledCase{250, 250, 17, 23, 90}),
    [](const auto& info) {
        return tessera::test::CaseName(info.param.sourceWidth, "x", info.param.sourceHeight, "To",
                                       info.param.width, "x", info.param.height, "Alpha",
                                       info.param.alpha);
    });

}  // namespace
