// The SDL backend offscreen: the platform's screen capture, window and application events.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestAdvert.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "tests/sdl/SdlEvents.h"
#include "tests/support/Harness.h"

namespace {

// Drives the backend through whole frames and checks what comes out: PNG files, the pause and
// focus calls a component received, the engine's clock and an advert's closing. Input arrives two
// ways: window events pushed onto SDL's queue, which the tests deliver with PumpEvents, and
// scripts handed over with SetScript, whose entries fall due as the steps given to Frame add up.
// The probe writes down each call as a word, in order, so one vector comparison catches a missing,
// repeated or misplaced call.
class LifecycleProbe : public engine::Behaviour<LifecycleProbe> {
public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

class SdlBackendTest : public tessera::test::GameTest {
protected:
    // The base fixture is built before this member, so its backend() can already be used here. The
    // tag is what lets Camera::main() find this camera, and its pure green is the {0, 255, 0] the
    // pixel checks expect.
    SdlBackendTest() : sdl({.offscreen = true}, backend().platform()) {
        auto* eye = engine::GameObject::Create("camera");
        eye->tag = "MainCamera";
        eye->AddComponent<engine::Camera>()->backgroundColor = {0, 1, 0, 1};
    }
    // SDL copies the event into its queue, so the local may go out of scope; the tests see its
    // effect after PumpEvents.
    void Push(Uint8 windowEvent) {
        SDL_Event e = tessera::test::WindowEvent(windowEvent);
        SDL_PushEvent(&e);
    }
    engine::SdlBackend sdl;
};

// The top left pixel as three bytes, which are red, green and blue because the captures load as
// RGB24. A file that cannot be loaded gives an empty vector, so the caller's comparison fails
// instead of reading through null.
std::vector<int> FirstPixel(const std::string& png) {
    SDL_Surface* image = IMG_Load(png.c_str());
    if (!image) {
        return {};
    }
    const auto* first = static_cast<const Uint8*>(image->pixels);
    std::vector<int> rgb{first[0], first[1], first[2]};
    SDL_FreeSurface(image);
    return rgb;
}

TEST_F(SdlBackendTest, PlatformCaptureWritesTheFrameAsA720By1280Png) {
    sdl.Frame(1.0 / 60);
    const std::string path = dataDir().File("shot.png");
    ASSERT_TRUE(engine::Platform().CaptureScreenshot(path));
    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 720);
    EXPECT_EQ(image->h, 1280);
    // RGB without alpha, the camera's green background in the first pixel.
    ASSERT_EQ(image->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGB24));
    const auto* first = static_cast<const Uint8*>(image->pixels);
    EXPECT_EQ((std::vector<int>{first[0], first[1], first[2]}), (std::vector<int>{0, 255, 0}));
    SDL_FreeSurface(image);
    // A folder that does not exist makes the capture return false; it is not created on the way.
    EXPECT_FALSE(engine::Platform().CaptureScreenshot(dataDir().File("no/such/folder/x.png")));
}

// A replay's screenshots show the frame of their moment, even in frames that are not drawn.
TEST_F(SdlBackendTest, ScriptScreenshotsCaptureTheFrameTheirTimeHasCome) {
    const std::string early = dataDir().File("early.png"), late = dataDir().File("late.png");
    auto script =
        engine::InputScript::Parse(R"([{"t": 0.1, "screenshot": ")" + early +
                                       R"("}, {"t": 0.5, "screenshot": ")" + late + R"("}])",
                                   nullptr);
    ASSERT_TRUE(script);
    sdl.SetScript(&*script);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            sdl.Frame(1.0 / 60, false);
        }
    };
    // Five frames reach 5/60 = 0.083 s, short of the 0.1 s entry; four more reach 0.15 s, past it
    // but well before 0.5 s.
    frames(5);
    EXPECT_FALSE(std::filesystem::exists(early)) << "written before its time";
    frames(4);
    EXPECT_EQ(FirstPixel(early), (std::vector<int>{0, 255, 0}));
    EXPECT_FALSE(std::filesystem::exists(late));
    // The colour changes between the two moments, so each file tells which frame it shows. Thirty
    // more frames reach 39/60 = 0.65 s, past the second entry, and the first file must still be
    // green.
    engine::Camera::main()->backgroundColor = {1, 0, 0, 1};
    frames(30);
    EXPECT_EQ(FirstPixel(late), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(FirstPixel(early), (std::vector<int>{0, 255, 0})) << "written once";
    // The backend is a fixture member and outlives this local script, so it has to let go of the
    // pointer first.
    sdl.SetScript(nullptr);
}

TEST_F(SdlBackendTest, WindowEventsReachComponentsOnceAndCloseQuits) {
    auto* probe = engine::GameObject::Create("probe")->AddComponent<LifecycleProbe>();
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_MINIMIZED);  // already paused: not told twice
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    sdl.PumpEvents();
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause", "blur", "resume", "focus"}));
    EXPECT_FALSE(engine::Platform().QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    sdl.PumpEvents();
    EXPECT_TRUE(engine::Platform().QuitRequested());
}

// Put away, the game runs no frame: its clocks stand still until it comes back.
TEST_F(SdlBackendTest, NoFrameRunsWhileTheAppIsPutAway) {
    auto* probe = engine::GameObject::Create("probe")->AddComponent<LifecycleProbe>();
    auto script = engine::InputScript::Parse(
        R"([{"t": 0.1, "pause": true}, {"t": 1.1, "pause": false}])", nullptr);
    ASSERT_TRUE(script);
    sdl.SetScript(&*script);
    // The script's time must run on while the game is paused, or the entry at 1.1 s would never
    // come due. 90 frames make 1.5 s, of which 0.1 to 1.1 s do not count; the tolerance of 0.05 s
    // is three frames.
    for (int i = 0; i < 90; ++i) {
        sdl.Frame(1.0 / 60, false);
    }
    sdl.SetScript(nullptr);
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.5, 0.05);  // 1.5 s, less the second away
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause", "resume"}));

    // The same rule with the window's own events in place of a script's.
    Push(SDL_WINDOWEVENT_MINIMIZED);
    sdl.PumpEvents();
    const double before = engine::Time::unscaledTime();
    sdl.Frame(0.5, false);
    EXPECT_EQ(engine::Time::unscaledTime(), before);
    Push(SDL_WINDOWEVENT_RESTORED);
    sdl.PumpEvents();
    sdl.Frame(0.5, false);
    // Exactly one step is added: the 0.5 s offered while minimized is dropped, not caught up on
    // return.
    EXPECT_EQ(engine::Time::unscaledTime(), before + 0.5);
}

// A replay's taps meet an advert on screen as a player's would: they never reach the game, and
// one on the close button closes it.
TEST_F(SdlBackendTest, AScriptsTouchesGoToTheAdvertOnScreen) {
    sdl.Frame(1.0 / 60, false);
    engine::TestAdvert advert;
    bool closed = false;
    engine::TestAdSettings settings;
    settings.advertSeconds = 0.1f;
    // The advert lasts 0.1 s, so a tick of 0.2 s takes it past its end and makes it closable. Only
    // the second callback is given, and it records the closing.
    advert.Start(engine::AdvertKind::Interstitial, settings, {{}, [&] { closed = true; }});
    advert.Tick(0.2f);
    ASSERT_TRUE(advert.View().closable);

    // The close button's middle in screen pixels, counted from the bottom: at 720 by 1280 that is
    // (651.6, 1202). Script entries carry world positions, hence the conversion through the
    // camera.
    const float w = engine::Screen::width(), h = engine::Screen::height();
    const engine::Vec3 close = engine::Camera::main()->ScreenToWorldPoint(
        {w - 0.095f * w, h - (0.03f * h + 0.055f * w), 0});
    const engine::Vec3 elsewhere = engine::Camera::main()->ScreenToWorldPoint({w / 2, h / 2, 0});
    auto event = [](double t, const char* phase, engine::Vec3 at) {
        return "{\"t\": " + std::to_string(t) + ", \"phase\": \"" + phase +
               "\", \"x\": " + std::to_string(at.x) + ", \"y\": " + std::to_string(at.y) + "}";
    };
    auto script = engine::InputScript::Parse(
        "[" + event(0.05, "down", elsewhere) + "," + event(0.06, "up", elsewhere) + "," +
            event(0.1, "down", close) + "," + event(0.11, "up", close) + "]",
        nullptr);
    ASSERT_TRUE(script);
    sdl.SetScript(&*script);
    int touchesSeen = 0;
    // The last release is due at 0.11 s, about seven frames in, so 20 frames leave room and the
    // loop stops once the advert closes. Touches are summed every frame because one that leaked
    // through might last only a frame.
    for (int i = 0; i < 20 && !closed; ++i) {
        sdl.Frame(1.0 / 60, false);
        touchesSeen += engine::Input::touchCount();
    }
    sdl.SetScript(nullptr);
    EXPECT_EQ(touchesSeen, 0);
    EXPECT_TRUE(closed);
}

}  // namespace
