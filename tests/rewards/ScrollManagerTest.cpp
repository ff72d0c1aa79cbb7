// List culling: only the items inside the visible window stay active.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "rewards/ScrollManager.h"
#include "tests/support/Harness.h"

namespace {

// These cases check that an item's local position decides whether it stays active. The first
// registers items through CreateAchieve and lets frames pass, so the component works out its upper
// limit and runs its own delayed check. The second sets both limits by hand and calls CheckPos
// directly, which needs neither a scroll rect nor a frame.
class ScrollManagerTest : public tessera::test::GameTest {};

TEST_F(ScrollManagerTest, KeepsOnlyTheItemsInsideTheWindowActive) {
    auto* view = engine::GameObject::Create("List");
    view->transform().localPosition = {0, 2, 0};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* culling = view->AddComponent<ScrollManager>();
    culling->scroRect = scroll;
    culling->scroRect_MinHight = 3;  // the window: y from -3 up to 2 + 3
    std::vector<engine::GameObject*> items;
    // Both borders count as inside: -3 and 5 stay active, while -4 and 5.5 lie just beyond them.
    for (float y : {-4.0f, -3.0f, 0.0f, 5.0f, 5.5f}) {
        auto* item = engine::GameObject::Create("Item");
        item->transform().localPosition = {0, y, 0};
        culling->CreateAchieve(*item);
        items.push_back(item);
    }
    // The upper limit is not set here. It becomes 5 only once the component has run its first
    // frame.
    Frames(1);
    EXPECT_FLOAT_EQ(culling->scroRect_MaxHight, 5);
    Seconds(0.2);  // the first check runs 0.1 s after the start
    std::vector<bool> active;
    for (auto* item : items) {
        active.push_back(item->activeSelf());
    }
    EXPECT_EQ(active, (std::vector<bool>{false, true, true, true, false}));

    items[0]->transform().localPosition = {0, -1, 0};  // scrolled into the window
    items[2]->transform().localPosition = {0, 9, 0};   // and out of it
    // No frame passes before the checks, so this call itself has to update the items in both
    // directions.
    culling->VCValueChanged();
    EXPECT_TRUE(items[0]->activeSelf());
    EXPECT_FALSE(items[2]->activeSelf());
}

TEST_F(ScrollManagerTest, AHorizontalListCullsAlongX) {
    auto* culling = engine::GameObject::Create("Row")->AddComponent<ScrollManager>();
    culling->IsX = true;
    culling->scroRect_MinLength = 2;
    culling->scroRect_MaxLength = 4;
    auto* left = engine::GameObject::Create("Left");
    // The y values of 100 and -100 are far outside on purpose: only x may count. The other item
    // sits exactly on the limit of 4 and stays active.
    left->transform().localPosition = {-2.5f, 100, 0};
    auto* inside = engine::GameObject::Create("Inside");
    inside->transform().localPosition = {4, -100, 0};
    culling->CheckPos(left->transform());
    culling->CheckPos(inside->transform());
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(inside->activeSelf());
}

}  // namespace
