// The window's remembered place and size: kept in the engine's store across a restart, unusable
// stored values read as none, and a restored place fitted to the displays there are now; F11
// asks for full screen and back, in any scene.
#include "engine/platform/WindowGeometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/storage/EngineStorage.h"
#include "tests/support/Harness.h"

namespace engine {
void PrintTo(const WindowRect& rect, std::ostream* out) {
    *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << "}";
}
}  // namespace engine

namespace {

using engine::EngineStorage;
using engine::WindowGeometry;
using engine::WindowRect;

// ---- Fitting to the displays ----

const WindowRect kLaptop{0, 0, 1920, 1080};
const WindowRect kRightMonitor{1920, -200, 1280, 1600};  // portrait, higher up

// One stored rectangle, the displays present now and the rectangle expected to open. An empty
// result means that the stored place is not used at all.
struct FitCase {
    const char* name;
    WindowRect stored;
    std::vector<WindowRect> displays;
    std::optional<WindowRect> opened;
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, TheWindowOpensWhollyOnTheDisplayItOverlapsMost) {
    const FitCase& c = GetParam();
    EXPECT_EQ(WindowGeometry::FitToDisplays(c.stored, c.displays), c.opened);
}

// A window past an edge is moved by the least that brings it inside: 1920 - 405 = 1515. One too
// tall is cut to the display's height. "MostlyOnTheSecondDisplay" overlaps the laptop by 120 x 180
// and the monitor by 600 x 500, so it goes to the monitor, whose lower edge at 1400 puts its top
// at 1400 - 1280 = 120. Without overlap there is no result.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitTest,
    ::testing::Values(
        FitCase{"OnItsDisplay", {100, 50, 405, 720}, {kLaptop}, WindowRect{100, 50, 405, 720}},
        FitCase{"PartlyOffTheRightEdge",
                {1700, 100, 405, 720},
                {kLaptop},
                WindowRect{1515, 100, 405, 720}},
        FitCase{"AboveTheTop", {300, -500, 405, 720}, {kLaptop}, WindowRect{300, 0, 405, 720}},
        FitCase{
            "TallerThanTheDisplay", {10, 10, 720, 1280}, {kLaptop}, WindowRect{10, 0, 720, 1080}},
        FitCase{"OnTheSecondDisplay",
                {2000, -100, 720, 1280},
                {kLaptop, kRightMonitor},
                WindowRect{2000, -100, 720, 1280}},
        FitCase{"MostlyOnTheSecondDisplay",
                {1800, 900, 720, 1280},
                {kLaptop, kRightMonitor},
                WindowRect{1920, 120, 720, 1280}},
        FitCase{"ItsDisplayWasUnplugged", {2000, -100, 720, 1280}, {kLaptop}, std::nullopt},
        FitCase{"NoDisplayAtAll", {0, 0, 405, 720}, {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// ---- Starts under a window manager ----

// What an X11 window manager does with a new window: its frame's top-left corner goes where the
// window was asked to open, and the client area sits inside the decorations.
WindowRect ClientOfNewWindow(const WindowRect& asked, engine::FrameInsets frame) {
    return {asked.x + frame.left, asked.y + frame.top, asked.width, asked.height};
}

struct StartsCase {
    const char* name;
    WindowRect client;  // where the player left the client area
    engine::FrameInsets frame;
};

class StartsTest : public tessera::test::GameTest,
                   public ::testing::WithParamInterface<StartsCase> {
protected:
    StartsTest() { EngineStorage::Unload(); }
    ~StartsTest() override { EngineStorage::Unload(); }
};

TEST_P(StartsTest, TheWindowOpensWhereItWasLeftStartAfterStart) {
    const StartsCase& c = GetParam();
    WindowRect client = c.client;
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE(start);
        const WindowRect stored = WindowGeometry::PlaceToStore(client, c.frame);  // a run ends
        WindowGeometry::Save(stored);
        EngineStorage::Unload();
        const std::optional<WindowRect> asked =
            WindowGeometry::FitToDisplays(WindowGeometry::Load().value(), {kLaptop});
        client = ClientOfNewWindow(asked.value(), c.frame);  // the next start
        EXPECT_EQ(client, c.client);
        EXPECT_EQ(WindowGeometry::Load(), stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartsTest,
    ::testing::Values(StartsCase{"NoWindowManager", {300, 200, 405, 720}, {}},
                      StartsCase{"TitleBarAndBorder", {300, 200, 405, 720}, {20, 1}},
                      StartsCase{"AtTheTopLeft", {1, 20, 405, 720}, {20, 1}},
                      StartsCase{"TallWindowOnTheBottom", {600, 80, 720, 1000}, {20, 1}}),
    [](const auto& info) { return info.param.name; });

// ---- Stored values ----

class WindowStoreTest : public tessera::test::GameTest {
protected:
    // The store keeps its values in memory across tests, so it is dropped before and after each
    // one; the next access reads the file again.
    WindowStoreTest() { EngineStorage::Unload(); }
    ~WindowStoreTest() override { EngineStorage::Unload(); }
};

TEST_F(WindowStoreTest, ThePlaceAndSizeOutliveARestart) {
    EXPECT_EQ(WindowGeometry::Load(), std::nullopt) << "nothing stored on a first start";
    // A negative x is a valid place, as on a display to the left of the main one.
    WindowGeometry::Save({-40, 60, 500, 900});
    // The store itself is not saved here, so saving the geometry must already have written the
    // file.
    EngineStorage::Unload();  // what a new process sees: the file alone
    Restart();
    EXPECT_EQ(WindowGeometry::Load(), (WindowRect{-40, 60, 500, 900}));
}

// The damage is a plain function pointer; the lambdas below capture nothing and convert to it.
struct DamagedCase {
    const char* name;
    void (*damage)();
};

// The store fixture is already a gtest test class, so the parameter comes from the interface
// alone; TestWithParam would bring in a second test base.
class DamagedWindowTest : public WindowStoreTest,
                          public ::testing::WithParamInterface<DamagedCase> {};

// Any unusable value opens the default window; nothing stored is touched by reading.
TEST_P(DamagedWindowTest, AnUnusableStoredValueReadsAsNone) {
    WindowGeometry::Save({100, 100, 500, 900});
    GetParam().damage();
    // Writes the damaged value and drops the memory copy, so that loading meets it as a new
    // process would.
    EngineStorage::Save();
    EngineStorage::Unload();
    EXPECT_EQ(WindowGeometry::Load(), std::nullopt);
    EXPECT_TRUE(backend().Logged("window: the stored size and position are unusable"));
    // No case damages this key, so its absence would mean that loading had cleaned up.
    EXPECT_TRUE(EngineStorage::HasKey(WindowGeometry::KEY_Y)) << "left as it was";
}

// Each case spoils one value of a good rectangle: a missing key, a wrong type, a size that is not
// positive, or one that fits an int but is too large for a window.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedWindowTest,
    ::testing::Values(
        DamagedCase{"MissingX", [] { EngineStorage::DeleteKey(WindowGeometry::KEY_X); }},
        DamagedCase{"WidthAsText",
                    [] { EngineStorage::SetString(WindowGeometry::KEY_WIDTH, "wide"); }},
        DamagedCase{"HeightAsFloat",
                    [] { EngineStorage::SetFloat(WindowGeometry::KEY_HEIGHT, 900.5f); }},
        DamagedCase{"ZeroWidth", [] { EngineStorage::SetInt(WindowGeometry::KEY_WIDTH, 0); }},
        DamagedCase{"NegativeHeight",
                    [] { EngineStorage::SetInt(WindowGeometry::KEY_HEIGHT, -900); }},
        DamagedCase{"HugeWidth",
                    [] { EngineStorage::SetInt(WindowGeometry::KEY_WIDTH, 1 << 30); }}),
    [](const auto& info) { return info.param.name; });

// ---- F11 ----

class FullScreenKeyTest : public tessera::test::GameTest {};

TEST_F(FullScreenKeyTest, F11AsksForFullScreenAndBack) {
    Frames(2);
    EXPECT_FALSE(engine::Screen::fullScreen());
    backend().PressKey(engine::KeyCode::F11);
    Frames(1);
    EXPECT_TRUE(engine::Screen::fullScreen());
    // More frames after the press must add no request.
    Frames(3);
    EXPECT_EQ(backend().fullScreenRequests(), std::vector<bool>{true}) << "once a press";
    backend().PressKey(engine::KeyCode::F11);
    Frames(1);
    EXPECT_FALSE(engine::Screen::fullScreen());
    // The second press asks for the opposite of the current state, so the list alternates.
    EXPECT_EQ(backend().fullScreenRequests(), (std::vector<bool>{true, false}));
    backend().PressKey(engine::KeyCode::Escape);  // the back key is no full-screen key
    Frames(1);
    EXPECT_EQ(backend().fullScreenRequests().size(), 2u);
}

}  // namespace
