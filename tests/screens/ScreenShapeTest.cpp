// Every screen shape from 4:3 to beyond 21:9, portrait and landscape: the background covers all
// the camera shows, the board with its frame and the design area of the UI are whole.
#include <gtest/gtest.h>

#include <string>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "scenes/SceneBasics.h"
#include "scenes/Scenes.h"
#include "tests/support/Harness.h"

namespace {

// Boots the play scene at each listed screen size, once with the 10-cell and once with the 8-cell
// classic board, and compares world rectangles with what the camera shows. The background must
// reach past the view on all sides, while the board frame must lie inside it. The canvas is then
// checked to hold the whole design area at the same scale as the camera. The screen size is global
// state, so the fixture sets it before a boot and puts it back afterwards.
struct Shape {
    int width, height;
};

// World units with y pointing up, so bottom is the smaller y.
struct Box {
    float left, bottom, right, top;
};

// Assumes a sprite centred on its object, without rotation and without scaled parents, since it
// takes the local scale. A sprite 4 wide at scale 2 and x 1 has a half width of 4 and spans -3 to
// 5.
Box RendererBox(const engine::GameObject& object) {
    const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    const engine::Vec2 size = renderer->DrawSize();
    const engine::Vec3 at = object.transform().position();
    const engine::Vec3 scale = object.transform().localScale;
    const float halfW = size.x * scale.x / 2, halfH = size.y * scale.y / 2;
    return {at.x - halfW, at.y - halfH, at.x + halfW, at.y + halfH};
}

class ScreenShapeTest : public tessera::test::GameTest,
                        public ::testing::WithParamInterface<Shape> {
protected:
    ScreenShapeTest() {
        RegisterScenes(session);
        engine::Screen::SetSize(GetParam().width, GetParam().height);
    }
    // Engine-wide and static, so without this the last shape would leak into the tests that run
    // next.
    ~ScreenShapeTest() override { engine::Screen::SetSize(720, 1280); }
};

TEST_P(ScreenShapeTest, BackgroundFillsTheScreenAndTheBoardIsWhole) {
    for (int variant : {Data::VARIANT_CLASSIC_10, Data::VARIANT_CLASSIC_8}) {
        SCOPED_TRACE(variant);
        session->idTypeGame = variant;
        session->Init();
        Boot("GamePlay");
        Frames(2);
        const engine::Camera& camera = *engine::Camera::main();
        // The orthographic size is half the visible height. At 720x1280 the aspect is 0.5625, so a
        // half height of 6.4 gives a half width of 3.6. The view box below takes the camera to be
        // centred on the origin.
        const float halfH = camera.orthographicSize;
        const float halfW = halfH * camera.aspect();
        const Box view{-halfW, -halfH, halfW, halfH};

        const Box background = RendererBox(*engine::GameObject::Find("Background"));
        EXPECT_LE(background.left, view.left);
        EXPECT_LE(background.bottom, view.bottom);
        EXPECT_GE(background.right, view.right);
        EXPECT_GE(background.top, view.top);

        const Box frame = RendererBox(*engine::GameObject::Find("BoardFrame"));
        EXPECT_GE(frame.left, view.left);
        EXPECT_GE(frame.bottom, view.bottom);
        EXPECT_LE(frame.right, view.right);
        EXPECT_LE(frame.top, view.top);

        // The whole design (header, tray, popups) is on screen, at the camera's scale.
        const auto* canvas = engine::GameObject::Find("Canvas")->GetComponent<engine::Canvas>();
        // Half a unit of slack absorbs rounding in the canvas scaling. The canvas may be larger
        // than the design in either direction, but not smaller.
        EXPECT_GE(canvas->size().x, kDesignSize.x - 0.5f);
        EXPECT_GE(canvas->size().y, kDesignSize.y - 0.5f);
        // Canvas height converted to world units must equal the full camera height, or UI elements
        // would drift from the board they are laid out around.
        EXPECT_NEAR(canvas->size().y / kCanvasUnitsPerWorldUnit, 2 * halfH, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest,
                         ::testing::Values(Shape{720, 1280}, Shape{540, 1170}, Shape{360, 1100},
                                           Shape{1080, 2400}, Shape{960, 1280}, Shape{720, 1680},
                                           Shape{1280, 720}, Shape{1170, 540}, Shape{1280, 960},
                                           Shape{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
