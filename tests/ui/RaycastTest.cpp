// The UI ray cast: the topmost raycast target under a point.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/UiFixture.h"

namespace {

using engine::EventSystem;
using engine::GameObject;
using engine::Vec2;

class RaycastTest : public tessera::test::UiTest {
protected:
    GameObject* Hit(Vec2 screen) { return EventSystem::current().RaycastTop(screen); }
    const Vec2 centre{360, 640};
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    auto* back = Picture("back", {.sizeDelta = {400, 400}});
    auto* front = Picture("front");
    EXPECT_EQ(Hit(centre), front);
    EXPECT_EQ(Hit({200, 640}), back);  // only the wide one reaches there

    auto* child = Picture("child", {}, back);
    EXPECT_EQ(Hit(centre), front);  // the later sibling covers everything under `back`
    back->transform().SetAsLastSibling();
    EXPECT_EQ(Hit(centre), child);
    EXPECT_EQ(Hit({1, 1}), nullptr);
}

TEST_F(RaycastTest, SkipsNonTargetsDisabledAndInactiveGraphics) {
    auto* back = Picture("back");
    auto* label = Picture("label");
    label->GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(Hit(centre), back);

    auto* text = Element("text");
    text->AddComponent<engine::Text>()->text = "caption";
    EXPECT_EQ(Hit(centre), text);  // texts are targets unless told otherwise
    text->GetComponent<engine::Text>()->enabled = false;
    EXPECT_EQ(Hit(centre), back);

    auto* overlay = Picture("overlay");
    overlay->SetActive(false);
    EXPECT_EQ(Hit(centre), back);
    Element("noGraphic");  // a plain element is not a target
    EXPECT_EQ(Hit(centre), back);
}

TEST_F(RaycastTest, HigherSortingOrderCanvasWinsAndTurnedElementsUseTheirShape) {
    auto* below = Picture("below", {.sizeDelta = {400, 400}});
    auto* overlayCanvas = GameObject::Create("Overlay")->AddComponent<engine::Canvas>();
    auto* popup = Picture("popup", {.sizeDelta = {400, 40}}, &overlayCanvas->gameObject());
    EXPECT_EQ(Hit(centre), popup);
    overlayCanvas->sortingOrder = -1;  // now drawn under the first canvas
    EXPECT_EQ(Hit(centre), below);

    overlayCanvas->sortingOrder = 1;
    popup->transform().localRotationZ = 90;  // 40 wide, 400 tall now
    EXPECT_EQ(Hit({360, 800}), popup);
    EXPECT_EQ(Hit({530, 640}), below);
    popup->transform().localScale = {0, 0, 1};  // a popup growing from nothing
    EXPECT_EQ(Hit(centre), below);
}

TEST_F(RaycastTest, ScrollViewClipsItsContent) {
    auto* view = Picture("view", {.sizeDelta = {400, 200}});
    view->AddComponent<engine::ScrollRect>();
    auto* item = Picture("item", {.anchoredPosition = {0, 100}, .sizeDelta = {100, 100}}, view);
    // The item spans y 690..790 but the view ends at 740: the part above is not tappable.
    EXPECT_EQ(Hit({360, 720}), item);
    EXPECT_EQ(Hit({360, 765}), nullptr);
}

}  // namespace
