// Fitting the orthographic camera to the screen's aspect ratio.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "screens/CCamera.h"
#include "tests/support/CaseName.h"
#include "tests/support/Harness.h"

namespace {

// Checks how a camera component fits a design size range to a screen, comparing half-extents in
// world units, where 1280 design pixels give 6.4. An Extents value holds the range, a FitCase
// pairs it with a screen and the expected sizes, and BootCamera turns both into a running scene.
// The parameterized test reads the fit once per case, while the last test keeps one scene and
// resizes the screen under it. The screen size is set before the scene boots, so the first fit
// already sees it.
struct Extents {
    bool landscape;
    float minWidth, minHeight, maxWidth, maxHeight;
};

constexpr Extents kPortraitFixedWidth{false, 720, 1280, 720, 1560};
constexpr Extents kPortraitFixedHeight{false, 720, 1280, 960, 1280};
constexpr Extents kLandscapeFixedHeight{true, 1280, 720, 1560, 720};

struct FitCase {
    Extents extents;
    int screenWidth, screenHeight;
    // Expected half-extents. Width and height stay within the design range while orthographicSize
    // covers the real screen, so on 1080x2400 the height stops at 7.8 (1560 / 200) and the camera
    // reaches 3.6 * 2400 / 1080 = 8.0.
    float orthographicSize, width, height;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << (c.extents.landscape ? "landscape " : "portrait ") << c.extents.minWidth << "x"
         << c.extents.minHeight << ".." << c.extents.maxWidth << "x" << c.extents.maxHeight
         << " on " << c.screenWidth << "x" << c.screenHeight;
}

class CCameraTest : public tessera::test::GameTest {
protected:
    // Boots a scene holding one fitted camera on a screen of the given size.
    CCamera& BootCamera(const Extents& extents, int screenWidth, int screenHeight) {
        engine::Screen::SetSize(screenWidth, screenHeight);
        // The extents are captured by value because the engine keeps the builder after this
        // function has returned.
        engine::Engine::Get().RegisterScene("CameraScene", [extents] {
            GameObject* object = GameObject::Create("Main Camera");
            object->AddComponent<engine::Camera>();
            auto* fit = object->AddComponent<CCamera>();
            fit->landscape = extents.landscape;
            fit->minWidth = extents.minWidth;
            fit->minHeight = extents.minHeight;
            fit->maxWidth = extents.maxWidth;
            fit->maxHeight = extents.maxHeight;
        });
        Boot("CameraScene");
        return *GameObject::Find("Main Camera")->GetComponent<CCamera>();
    }
    using GameObject = engine::GameObject;
};

class CCameraFitTest : public CCameraTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CCameraFitTest, SizesTheCameraForTheScreen) {
    const FitCase& c = GetParam();
    CCamera& fit = BootCamera(c.extents, c.screenWidth, c.screenHeight);
    EXPECT_NEAR(fit.cam->orthographicSize, c.orthographicSize, 1e-4);
    EXPECT_NEAR(fit.GetWidth(), c.width, 1e-4);
    EXPECT_NEAR(fit.GetHeight(), c.height, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CCameraFitTest,
    ::testing::Values(
        // Fixed design width 720, heights 1280..1560.
        FitCase{kPortraitFixedWidth, 1080, 1920, 6.4f, 3.6f, 6.4f},
        FitCase{kPortraitFixedWidth, 1080, 2400, 8.0f, 3.6f, 7.8f},  // taller: extra height
        FitCase{kPortraitFixedWidth, 1080, 1440, 6.4f, 3.6f, 6.4f},  // squatter: full height
        // Fixed design height 1280, widths 720..960.
        FitCase{kPortraitFixedHeight, 1080, 1620, 6.4f, 6.4f / 1.5f, 6.4f},
        // Landscape, fixed design height 720, widths 1280..1560.
        FitCase{kLandscapeFixedHeight, 1920, 1080, 3.6f, 6.4f, 3.6f},
        FitCase{kLandscapeFixedHeight, 1440, 1080, 4.8f, 6.4f, 3.6f}),
    [](const auto& info) {
        // GoogleTest needs unique names within a suite, and this one uses only orientation and
        // screen size, so two cases that differ in nothing but their extents would clash.
        return tessera::test::CaseName(info.param.extents.landscape ? "Landscape" : "Portrait",
                                       info.param.screenWidth, "x", info.param.screenHeight);
    });  // narrower: full width

TEST_F(CCameraTest, RefitsOnlyWhenTheScreenSizeChanges) {
    CCamera& fit = BootCamera(kPortraitFixedWidth, 1080, 1920);
    EXPECT_TRUE(fit.matchWidth);
    // In portrait the aspect is height over width, so the limits are about 1.778 and 2.167.
    EXPECT_NEAR(fit.minAspect, 1280.0f / 720, 1e-6);
    EXPECT_NEAR(fit.maxAspect, 1560.0f / 720, 1e-6);
    EXPECT_NEAR(fit.virtualHeight, 1280, 1e-2);
    EXPECT_NEAR(fit.virtualWidth, 720, 1e-2);
    int refits = 0;
    // Hooked up after the boot, so the first fit is not counted.
    fit.onScreenSizeChanged = [&refits] { ++refits; };

    Frames(3);
    EXPECT_EQ(refits, 0);
    engine::Screen::SetSize(1080, 2400);
    Frames(1);
    EXPECT_EQ(refits, 1);
    EXPECT_EQ(fit.screenHeight, 2400);
    EXPECT_NEAR(fit.cam->orthographicSize, 8.0f, 1e-4);
    // The half height of 8.0 stands for 1600 design pixels, and 1600 * 1080 / 2400 gives back the
    // width of 720.
    EXPECT_NEAR(fit.virtualWidth, 720, 1e-2) << "the full design width stays visible";
}

}  // namespace
