// The textures the renderer keeps (atlas pages, sprites' own textures, scaled copies, texts'
// pictures) stay under their budget however many pictures and sizes are shown, and a picture
// let go and made again shows what it showed before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/backends/sdl/TextTextures.h"
#include "engine/backends/sdl/TextureBudget.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/sdl/SoftwareScene.h"
#include "tests/support/Harness.h"

namespace {

constexpr int kSize = 100;         // pixels, square
constexpr float kUnitsShown = 10;  // by the camera, across and up

// A scene renderer drawing offscreen into an image of its own, its textures under `budget`.
class Picture {
public:
    explicit Picture(std::size_t budgetBytes) : drawn_(kSize, kSize, budgetBytes) {}

    std::vector<std::uint32_t> Draw() {
        drawn_.scene.Draw(true);
        return drawn_.image.Pixels();
    }
    const engine::TextureBudget& budget() const { return drawn_.budget; }

private:
    tessera::test::SoftwareScene drawn_;
};

// Opaque, every pixel its own colour and each picture its own pattern: a pixel from another
// place or picture shows.
engine::SpritePtr Patterned(int index, int side) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = sprite->height = side;
    sprite->pixelsPerUnit = side / 4.0f;  // 4 units across
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            sprite->pixels.push_back(
                0xFF000000u | static_cast<std::uint32_t>(index * 37 % 256) << 16 |
                static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y));
        }
    }
    return sprite;
}

class TextureBudgetTest : public tessera::test::GameTest {
protected:
    TextureBudgetTest() {
        engine::Screen::SetSize(kSize, kSize);
        tessera::test::AddMiddleCamera(kUnitsShown);
    }

    using GameObject = engine::GameObject;
};

TEST_F(TextureBudgetTest, ManyPicturesAndSizesStayUnderTheBudgetAndShowTheirOwnPixels) {
    constexpr std::size_t kSmallBudget = 640 << 10;  // two pages and a few pictures
    constexpr int kPictures = 16;
    constexpr int kRounds = 40;
    constexpr int kFramesAtASize = engine::SpriteTextures::kSettledFrames + 2;  // copies are made
    Picture small(kSmallBudget);
    Picture roomy(engine::TextureBudget::kDefaultMegabytes << 20);

    // Pictures packed into pages (90 pixels) and with textures of their own (150 pixels).
    std::vector<engine::SpriteRenderer*> shown;
    for (int k = 0; k < kPictures; ++k) {
        auto* object = GameObject::Create("picture");
        object->transform().localPosition = {k % 2 ? 2.5f : -2.5f, 0, 0};
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = Patterned(k, k % 2 ? 150 : 90);
        object->SetActive(false);
        shown.push_back(renderer);
    }
    int compared = 0;
    for (int round = 0; round < kRounds; ++round) {
        // A scene of two pictures, at a size of its own, held long enough to be kept scaled.
        for (int k = 0; k < kPictures; ++k) {
            shown[k]->gameObject().SetActive(k == round % kPictures ||
                                             k == (round * 7 + 1) % kPictures);
        }
        const float scale = 0.5f + 0.05f * static_cast<float>(round % 9);
        for (auto* renderer : shown) {
            renderer->transform().localScale = engine::Vec3::One() * scale;
        }
        Frames(1);
        std::vector<std::uint32_t> drawn;
        for (int frame = 0; frame < kFramesAtASize; ++frame) {
            drawn = small.Draw();
            EXPECT_LE(small.budget().UsedBytes(), kSmallBudget)
                << "round " << round << ", frame " << frame;
        }
        const std::vector<std::uint32_t> expected = roomy.Draw();
        EXPECT_EQ(drawn, expected) << "round " << round;
        compared += drawn == expected;
    }
    EXPECT_EQ(compared, kRounds);
    EXPECT_GT(roomy.budget().UsedBytes(), kSmallBudget) << "the small budget had to let go";
}

// A text's texture of its own (for drawing it straight, as the test advert does) is counted
// beside its picture, let go when a frame does not draw it, and made again when next asked for.
TEST_F(TextureBudgetTest, ATextsOwnTextureIsCountedLetGoAndMadeAgain) {
    engine::TextureBudget budget(engine::TextureBudget::kDefaultMegabytes << 20);
    const tessera::test::SoftwareImage image(kSize, kSize);
    {
        engine::TextTextures text(image.renderer, "", budget);
        const auto get = [&] {
            return text.Get("Close", 30, true, 0, engine::LineAlignment::Center);
        };
        const engine::TextTextures::Texture* texture = get();
        ASSERT_NE(texture, nullptr);
        const std::size_t pictureBytes = budget.UsedBytes();
        ASSERT_GT(pictureBytes, 0U);
        text.TakeChanged();
        ASSERT_NE(text.Direct(*texture), nullptr);
        EXPECT_EQ(budget.UsedBytes(), 2 * pictureBytes);
        EXPECT_TRUE(text.TakeChanged());
        budget.EndFrame();

        get();                   // the picture is drawn, its own texture not
        budget.LetGoOfUnused();  // a scene ends
        EXPECT_EQ(texture->direct, nullptr);
        EXPECT_EQ(budget.UsedBytes(), pictureBytes);
        EXPECT_TRUE(text.TakeChanged()) << "a frame that showed it is stale";
        EXPECT_NE(text.Direct(*texture), nullptr) << "made again";
        EXPECT_EQ(budget.UsedBytes(), 2 * pictureBytes);
    }
    EXPECT_EQ(budget.UsedBytes(), 0U) << "all given back with the texts";
}

TEST(TextureBudgetOrderTest, LetsGoOfTheLeastRecentlyDrawnButNeverThisFramesOwn) {
    engine::TextureBudget budget(100);
    std::vector<int> letGo;
    const auto a = budget.Add(40, [&] { letGo.push_back(1); });
    const auto b = budget.Add(40, [&] { letGo.push_back(2); });
    budget.EndFrame();
    budget.Use(a);
    const auto c = budget.Add(40, [&] { letGo.push_back(3); });
    budget.EndFrame();  // 120 bytes: b, drawn longest ago, goes
    EXPECT_EQ(letGo, (std::vector<int>{2}));
    EXPECT_EQ(budget.UsedBytes(), 80U);
    budget.Remove(b);  // already let go: nothing changes
    const auto d = budget.Add(90, [&] { letGo.push_back(4); });
    budget.EndFrame();  // a and c go; this frame's own stays though past the budget
    EXPECT_EQ(letGo, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(budget.UsedBytes(), 90U);
    budget.Remove(c);
    budget.Use(d);
    budget.LetGoOfUnused();  // a scene ends
    EXPECT_EQ(letGo, (std::vector<int>{2, 1, 3})) << "drawn in the frame that ended";
    budget.LetGoOfUnused();
    EXPECT_EQ(letGo, (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(budget.UsedBytes(), 0U);
}

}  // namespace
