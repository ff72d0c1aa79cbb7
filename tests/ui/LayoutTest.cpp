// RectTransform layout: anchors, pivot, offsets, nesting, canvas scaling on other screens.
#include <gtest/gtest.h>

#include "engine/ui/UiLayout.h"
#include "tests/ui/UiFixture.h"

namespace {

using engine::UiRect;
using engine::Vec2;
using tessera::test::Layout;

void ExpectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

struct LayoutCase {
    const char* name;
    int screenWidth, screenHeight;
    Layout layout;
    UiRect expected;  // screen pixels from the bottom-left
};

class RectLayoutTest : public tessera::test::UiTest,
                       public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, ResolvesToScreenRectangle) {
    const LayoutCase& c = GetParam();
    engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    auto* element = Element("e", c.layout);
    ExpectRect(*element->GetComponent<engine::RectTransform>()->ScreenRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"Centred", 720, 1280, {}, {{310, 590}, {410, 690}}},
        LayoutCase{"OffsetFromCentre",
                   720,
                   1280,
                   {.anchoredPosition = {50, -100}, .sizeDelta = {200, 40}},
                   {{310, 520}, {510, 560}}},
        LayoutCase{"TopRightCornerWithPivotInside",
                   720,
                   1280,
                   {.anchorMin = {1, 1},
                    .anchorMax = {1, 1},
                    .pivot = {1, 1},
                    .anchoredPosition = {-20, -30},
                    .sizeDelta = {80, 60}},
                   {{620, 1190}, {700, 1250}}},
        LayoutCase{"StretchedWithMargins",
                   720,
                   1280,
                   {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -100}},
                   {{20, 50}, {700, 1230}}},
        LayoutCase{
            "StretchedAcrossTheBottom",
            720,
            1280,
            {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 150}},
            {{0, 0}, {720, 150}}},
        // 1080 x 1920 keeps the design shape: everything scales by 1.5.
        LayoutCase{"ScaledScreenSameShape",
                   1080,
                   1920,
                   {.anchoredPosition = {50, -100}, .sizeDelta = {200, 40}},
                   {{465, 780}, {765, 840}}},
        // A taller screen fits the width (scale 1.5); the canvas is 720 x 1600 units and a
        // top-anchored bar stays at the screen's top edge.
        LayoutCase{
            "TallerScreenTopBarFollowsTopEdge",
            1080,
            2400,
            {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 100}},
            {{0, 2250}, {1080, 2400}}},
        // A wider screen fits the height (scale 0.5).
        LayoutCase{"WiderScreenFitsHeight", 720, 640, {}, {{335, 295}, {385, 345}}}),
    [](const auto& info) { return info.param.name; });

class NestedLayoutTest : public tessera::test::UiTest {};

TEST_F(NestedLayoutTest, ChildLaysOutInsideParentTurnedAndScaledAboutPivot) {
    auto* panel = Element("panel", {.anchoredPosition = {0, 100}, .sizeDelta = {400, 200}});
    auto* corner = Element(
        "corner",
        {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = {50, 20}}, panel);
    // The panel spans (160, 640)-(560, 840); the child sits in its bottom-left corner.
    ExpectRect(*corner->GetComponent<engine::RectTransform>()->ScreenRect(),
               {{160, 640}, {210, 660}});

    // A popup pulse scales the panel about its centre (360, 740): the corner moves outwards.
    panel->transform().localScale = {2, 2, 1};
    ExpectRect(*corner->GetComponent<engine::RectTransform>()->ScreenRect(),
               {{-40, 540}, {60, 580}});

    // A quarter turn counter-clockwise about the centre maps the panel's bottom-left corner to
    // its bottom-right.
    panel->transform().localScale = {1, 1, 1};
    panel->transform().localRotationZ = 90;
    ExpectRect(*corner->GetComponent<engine::RectTransform>()->ScreenRect(),
               {{440, 540}, {460, 590}});
}

TEST_F(NestedLayoutTest, ObjectWithoutRectTransformSharesItsParentsRectangle) {
    auto* panel = Element("panel", {.sizeDelta = {400, 200}});
    auto* group = engine::GameObject::Create("group", &panel->transform());
    auto* child =
        Element("child", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, group);
    ExpectRect(*child->GetComponent<engine::RectTransform>()->ScreenRect(),
               {{160, 540}, {560, 740}});
}

TEST_F(NestedLayoutTest, ElementOutsideAnyCanvasHasNoScreenRect) {
    auto* loose = engine::GameObject::Create("loose");
    auto* rect = loose->AddComponent<engine::RectTransform>();
    EXPECT_FALSE(rect->ScreenRect().has_value());
    canvas().enabled = false;
    EXPECT_FALSE(Element("e")->GetComponent<engine::RectTransform>()->ScreenRect().has_value());
}

}  // namespace
