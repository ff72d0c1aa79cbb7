// The SDL backend's window (SDL's dummy video driver, one 1024 x 768 display): it opens where the
// last run left it, fitted to the display; a size given on the command line wins; the end of a
// run stores its place; F11 puts it in full screen and back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/platform/WindowGeometry.h"
#include "engine/render/Camera.h"
#include "engine/storage/EngineStorage.h"
#include "tests/sdl/SdlEvents.h"
#include "tests/support/Harness.h"

namespace {

using engine::EngineStorage;
using engine::WindowGeometry;
using engine::WindowRect;

class WindowPlaceTest : public tessera::test::GameTest {
protected:
    WindowPlaceTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // a window opens the sound output too
        EngineStorage::Unload();
    }
    ~WindowPlaceTest() override {
        EngineStorage::Unload();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }

    static void PressF11() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e = tessera::test::Key(SDL_SCANCODE_F11, type);
            SDL_PushEvent(&e);
        }
    }
    static void RunFrame(engine::SdlBackend& sdl) {
        sdl.PumpEvents();
        sdl.Frame(1.0 / 60, false);
    }
};

TEST_F(WindowPlaceTest, TheWindowOpensWhereItWasLeftFittedToTheDisplayAndIsStoredAtTheEnd) {
    WindowGeometry::Save({900, 600, 400, 700});  // its lower right hangs off the display
    engine::SdlBackend sdl({}, backend().platform());
    const WindowRect fitted{624, 68, 400, 700};
    EXPECT_EQ(sdl.WindowBounds(), fitted);
    EngineStorage::DeleteKey(WindowGeometry::KEY_X);
    sdl.Suspend();
    EngineStorage::Unload();
    EXPECT_EQ(WindowGeometry::Load(), fitted);
}

TEST_F(WindowPlaceTest, ASizeGivenOnTheCommandLineWins) {
    WindowGeometry::Save({10, 20, 300, 500});
    engine::SdlBackend sdl({.width = 400, .height = 600, .sizeGiven = true}, backend().platform());
    const auto bounds = sdl.WindowBounds();
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->width, 400);
    EXPECT_EQ(bounds->height, 600);
}

TEST_F(WindowPlaceTest, NothingUsableStoredOpensTheDefaultWindow) {
    WindowGeometry::Save({10, 20, 300, 500});
    EngineStorage::SetString(WindowGeometry::KEY_HEIGHT, "tall");
    engine::SdlBackend sdl({}, backend().platform());
    const auto bounds = sdl.WindowBounds();
    ASSERT_TRUE(bounds);
    // The design shape, as large as fits the display's height with a margin.
    EXPECT_EQ(bounds->height, 691);
    EXPECT_EQ(bounds->width, 388);
}

TEST_F(WindowPlaceTest, F11TogglesFullScreenAndTheWindowedPlaceIsWhatIsStored) {
    WindowGeometry::Save({100, 50, 400, 700});
    engine::SdlBackend sdl({}, backend().platform());
    RunFrame(sdl);
    EXPECT_FALSE(sdl.IsFullScreen());
    PressF11();
    RunFrame(sdl);  // the key is read
    RunFrame(sdl);  // the window follows
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_TRUE(sdl.IsFullScreen());
    sdl.Suspend();
    EngineStorage::Unload();
    EXPECT_EQ(WindowGeometry::Load(), (WindowRect{100, 50, 400, 700})) << "not the full screen";
    // Suspended runs no frame: the app comes back first.
    SDL_Event back = tessera::test::WindowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_PushEvent(&back);
    PressF11();
    RunFrame(sdl);
    RunFrame(sdl);
    EXPECT_FALSE(sdl.IsFullScreen());
}

}  // namespace
