// Fill and clip geometry: the area each covers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/sdl/SpriteMesh.h"
#include "tests/support/CaseName.h"

namespace {

using FillShape = engine::Image::FillMethod;
using engine::Mesh;
using engine::UiRect;

// Sums the triangle areas, each half the cross product of two edges. Taking the absolute value per
// triangle makes the winding irrelevant, but overlapping triangles count twice, so the sum equals
// the covered area only when none overlap.
float Area(const Mesh& mesh) {
    float area = 0;
    // Written as i + 2 < size() because the size is unsigned: size() - 2 would wrap round on an
    // empty mesh.
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const auto a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Given by its two corners: 40 by 20, so its area is 800 and its centre (20, 10), the numbers the
// tests below rely on.
const UiRect kRect{{0, 0}, {40, 20}};

class FillAreaTest : public ::testing::TestWithParam<std::tuple<FillShape, float>> {};

// Goes into the test case names, which GoogleTest requires to be unique within a suite; the fill
// value tells cases of one shape apart.
const char* ShapeName(FillShape shape) {
    switch (shape) {
        case FillShape::Horizontal:
            return "Horizontal";
        case FillShape::Vertical:
            return "Vertical";
        default:
            return "Radial";
    }
}

TEST_P(FillAreaTest, CoversTheFilledShareOfTheRectangle) {
    const auto [shape, fill] = GetParam();
    Mesh mesh;
    engine::AddFilled(mesh, kRect, shape, fill);
    // Fills outside 0 to 1 must act as the nearest limit: 1.5 covers 800 and -1 covers nothing. A
    // radial 0.125 must cover 100, half of a 20 by 10 quarter, so its edge runs to the rectangle's
    // corner, not at a true 45 degrees.
    EXPECT_NEAR(Area(mesh), std::clamp(fill, 0.0f, 1.0f) * 800, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Linear, FillAreaTest,
                         ::testing::Combine(::testing::Values(FillShape::Horizontal,
                                                              FillShape::Vertical),
                                            ::testing::Values(0.0f, 0.3f, 0.5f, 1.0f, 1.5f, -1.0f)),
                         [](const auto& info) {
                             return tessera::test::CaseName(ShapeName(std::get<0>(info.param)),
                                                            "Fill", std::get<1>(info.param));
                         });
// A radial fill sweeps an angle, so its area is proportional only at whole eighths.
INSTANTIATE_TEST_SUITE_P(Radial, FillAreaTest,
                         ::testing::Combine(::testing::Values(FillShape::Radial360),
                                            ::testing::Values(0.0f, 0.125f, 0.5f, 0.875f, 1.0f,
                                                              1.5f, -1.0f)),
                         [](const auto& info) {
                             return tessera::test::CaseName(ShapeName(std::get<0>(info.param)),
                                                            "Fill", std::get<1>(info.param));
                         });

TEST(RadialFillTest, StartsAtTheTopAndTurnsClockwise) {
    Mesh mesh;
    engine::AddFilled(mesh, kRect, FillShape::Radial360, 0.25f);
    for (const auto& v : mesh) {  // the top-right quarter only
        // The quarter lies right of and above the centre (20, 10); y grows upwards here.
        EXPECT_GE(v.position.x, 20 - 1e-3f);
        EXPECT_GE(v.position.y, 10 - 1e-3f);
    }
}

TEST(ClipMeshTest, KeepsOnlyTheOverlapWithTextureCoordinatesAlong) {
    Mesh mesh;
    engine::AddQuad(mesh, kRect);
    const Mesh clipped = engine::ClipMesh(mesh, {{30, -5}, {50, 15}});
    // The clip overlaps the quad from x 30 to 40 and y 0 to 15.
    EXPECT_NEAR(Area(clipped), 10 * 15, 1e-3f);
    for (const auto& v : clipped) {
        // Vertices made by the cut need interpolated coordinates: at x = 30, u must be 0.75.
        EXPECT_NEAR(v.uv.x, v.position.x / 40, 1e-5f);
        EXPECT_NEAR(v.uv.y, v.position.y / 20, 1e-5f);
    }
    EXPECT_TRUE(engine::ClipMesh(mesh, {{50, 50}, {60, 60}}).empty());
}

TEST(SlicedMeshTest, BordersShrinkTogetherWhenTheRectangleIsSmaller) {
    engine::Sprite sprite;
    sprite.width = sprite.height = 10;
    sprite.border[0] = sprite.border[2] = 4;  // left and right
    Mesh mesh;
    engine::AddSliced(mesh, {{0, 0}, {4, 10}}, sprite, 1);  // 4 wide for 8 of borders
    // Borders left at 4 wide would overlap and push the sum above 4 * 10.
    EXPECT_NEAR(Area(mesh), 40, 1e-3f);
    for (const auto& v : mesh) {
        // Each border is drawn 2 wide with the texture's full 4-pixel border on it.
        if (v.position.x == 2) {
            // The two borders meet at x = 2, so a vertex there belongs to the left one (u = 4/10)
            // or the right one (u = 6/10).
            EXPECT_TRUE(std::fabs(v.uv.x - 0.4f) < 1e-5f || std::fabs(v.uv.x - 0.6f) < 1e-5f);
        }
    }
}

// A bar of a sliced sprite keeps its caps whole at any fill: the caps' texture spans the ends
// of the filled part, which runs to the very end of the bar when full.
TEST(SlicedFillTest, KeepsBothEndsOfTheSpriteAndReachesTheEndWhenFull) {
    engine::Sprite sprite;
    sprite.width = 96;
    sprite.height = 44;
    sprite.border[0] = sprite.border[2] = 20;
    for (const float fill : {1.0f, 0.37f}) {
        SCOPED_TRACE(fill);
        Mesh mesh;
        engine::AddSlicedFill(mesh, {{0, 0}, {420, 56}}, sprite, 1, FillShape::Horizontal, fill);
        // At 0.37 the filled part is 155.4 wide, still room for both 20-wide caps.
        EXPECT_NEAR(Area(mesh), 420 * fill * 56, 1e-2f);
        float right = 0;
        for (const auto& v : mesh) {
            right = std::max(right, v.position.x);
            if (v.position.x == 0 || std::fabs(v.position.x - 420 * fill) < 1e-3f) {
                EXPECT_TRUE(v.uv.x == 0 || v.uv.x == 1) << "an end shows the sprite's own edge";
            }
            // The right cap's inner edge: x = 135.4 at fill 0.37 and 400 when full, with u about
            // 0.792 both times.
            if (std::fabs(v.position.x - (420 * fill - 20)) < 1e-3f) {
                EXPECT_NEAR(v.uv.x, 1 - 20.0f / 96, 1e-5f) << "the right cap is not stretched";
            }
        }
        EXPECT_NEAR(right, 420 * fill, 1e-3f);
    }
    Mesh none;
    // An empty bar adds no triangles at all, not even for its caps.
    engine::AddSlicedFill(none, {{0, 0}, {420, 56}}, sprite, 1, FillShape::Horizontal, 0);
    EXPECT_TRUE(none.empty());
}

}  // namespace
