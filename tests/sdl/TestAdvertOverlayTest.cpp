// The desktop test advert in the SDL backend: drawn over the game, it takes the clicks while it
// is up, and its close button (once up) closes it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdkFakes.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/Assets.h"
#include "scenes/art/SpriteNames.h"
#include "tests/sdl/SdlEvents.h"
#include "tests/support/Harness.h"

namespace {

class TestAdvertOverlayTest : public tessera::test::GameTest {
protected:
    explicit TestAdvertOverlayTest(engine::AdvertArt art = {})
        : sdl({.offscreen = true, .advertArt = std::move(art)}, backend().platform()) {
        auto* eye = engine::GameObject::Create("camera");
        eye->tag = "MainCamera";
        eye->AddComponent<engine::Camera>()->backgroundColor = {0, 1, 0, 1};
        ads().settings.advertSeconds = 1;
        ads().videoReady = true;
    }
    engine::FakeAdMediation& ads() { return engine::DefaultFakeSdks().ads; }
    // The colour of one pixel of the captured frame, from the top-left.
    std::vector<int> PixelAt(int x, int y) {
        const std::string path = dataDir().File("shot.png");
        EXPECT_TRUE(engine::Platform().CaptureScreenshot(path));
        SDL_Surface* image = IMG_Load(path.c_str());
        EXPECT_NE(image, nullptr);
        const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 3;
        std::vector<int> rgb{p[0], p[1], p[2]};
        SDL_FreeSurface(image);
        return rgb;
    }
    void Click(int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e = tessera::test::MouseButton(type, x, y);
            SDL_PushEvent(&e);
        }
        sdl.PumpEvents();
        sdl.Frame(1.0 / 60);
    }
    void Key(SDL_Scancode key) {
        SDL_Event e = tessera::test::Key(key);
        SDL_PushEvent(&e);
        sdl.PumpEvents();
        sdl.Frame(1.0 / 60);
    }
    engine::SdlBackend sdl;
};

TEST_F(TestAdvertOverlayTest, ItCoversTheGameUntilThePlayerClosesIt) {
    int closed = 0;
    ads().events.rewardedVideoClosed.Add(this, [&] { ++closed; });
    ads().ShowRewardedVideo();
    sdl.Frame(1.0 / 60);
    EXPECT_NE(PixelAt(5, 5), (std::vector<int>{0, 255, 0})) << "the advert hides the game";

    // Integer division makes 79 / 2 = 39, so the click lands at (641, 77).
    const int closeX = 720 - 40 - 79 / 2, closeY = 38 + 79 / 2;  // the close button's middle
    Click(closeX, closeY);
    EXPECT_TRUE(ads().showing()) << "no close button before the video has run its length";
    EXPECT_EQ(engine::Input::touchCount(), 0) << "the click never reached the game";

    // 70 frames make about 1.17 seconds, past the one-second advert.
    for (int frame = 0; frame < 70; ++frame) {
        sdl.Frame(1.0 / 60);
    }
    ASSERT_TRUE(ads().advert.View().closable);
    Click(closeX, closeY);
    EXPECT_FALSE(ads().showing());
    EXPECT_EQ(closed, 1);
    sdl.Frame(1.0 / 60);
    EXPECT_EQ(PixelAt(5, 5), (std::vector<int>{0, 255, 0})) << "the game again";
    // The callback refers to the local counter, so it must not outlive this test.
    ads().events.RemoveAll(this);
}

// Keys too: the game sees none of them while the advert is up; the back key closes it once its
// close button is up.
TEST_F(TestAdvertOverlayTest, ItTakesTheKeysAndTheBackKeyClosesItOnceItMayBeClosed) {
    ads().ShowRewardedVideo();
    sdl.Frame(1.0 / 60);
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK, SDL_SCANCODE_X}) {
        Key(key);
        EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
        EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::X));
        EXPECT_TRUE(ads().showing()) << "no close button yet";
    }
    for (int frame = 0; frame < 70; ++frame) {
        sdl.Frame(1.0 / 60);
    }
    ASSERT_TRUE(ads().advert.View().closable);
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(ads().showing()) << "the back key closed it";
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape)) << "and went no further";
}

// With the game's pictures it is drawn as the game's popups are: a rounded panel (its corner
// shows the backdrop, not the panel's plain square) and the game's round close button.
class TestAdvertArtTest : public TestAdvertOverlayTest {
protected:
    TestAdvertArtTest() : TestAdvertOverlayTest(Art()) {}
    static engine::AdvertArt Art() {
        GenerateAssetsOnce();
        return {.panel = SpriteNames::PANEL, .closeButton = SpriteNames::ICON_CLOSE};
    }
};

TEST_F(TestAdvertArtTest, ItIsDrawnWithTheGamesPictures) {
    ads().ShowRewardedVideo();
    for (int frame = 0; frame < 70; ++frame) {
        sdl.Frame(1.0 / 60);
    }
    ASSERT_TRUE(ads().advert.View().closable);
    const std::vector<int> backdrop = PixelAt(5, 5);
    EXPECT_EQ(PixelAt(51, 301), backdrop) << "the panel's corner is round";
    EXPECT_NE(PixelAt(360, 640), backdrop) << "the panel";
    const int closeX = 720 - 29 - 79, closeY = 38;  // the close button's box
    EXPECT_EQ(PixelAt(closeX + 1, closeY + 1), backdrop) << "the close button is round";
    EXPECT_NE(PixelAt(closeX + 40, closeY + 40), backdrop);
}

// Its pictures are the game's own uploads: one the advert shows already costs no texture memory
// again when the game shows it too, and all it holds counts in the game's texture budget.
TEST_F(TestAdvertArtTest, APictureItShowsIsNotUploadedAgainForTheGame) {
    const engine::SpritePtr panel = engine::Resources::GetSprite(SpriteNames::PANEL);
    ASSERT_NE(panel, nullptr);
    ads().ShowRewardedVideo();
    sdl.Frame(1.0 / 60);
    const std::size_t advertBytes = sdl.TextureBytes();
    EXPECT_GT(advertBytes, 0u);
    engine::GameObject::Create("panel")->AddComponent<engine::SpriteRenderer>()->sprite = panel;
    sdl.Frame(1.0 / 60);
    EXPECT_LT(sdl.TextureBytes() - advertBytes, std::size_t{4} * panel->width * panel->height);
}

}  // namespace
