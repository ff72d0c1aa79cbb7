// The skeletons the game ships: each loads, draws only sprites the generator makes, and has
// the animations and slots the game plays and swaps.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/Skeletons.h"
#include "scenes/art/SpriteGenerator.h"
#include "tests/support/CaseName.h"

namespace {

// One case: a skeleton file and the animations it must have. Animations in the file beyond those
// listed do not fail the case.
struct Shipped {
    const char* path;
    std::vector<const char*> animations;
};

class SkeletonAssetsTest : public ::testing::TestWithParam<Shipped> {
protected:
    // Runs once before the first case, so the sprites are drawn a single time for all of them;
    // only their names are kept.
    static void SetUpTestSuite() {
        for (const engine::SpritePtr& sprite : DrawAllSprites()) {
            drawn_.insert(sprite->name);
        }
    }
    static inline std::set<std::string> drawn_;
};

TEST_P(SkeletonAssetsTest, LoadsWithDrawnSpritesAndTheAnimationsTheGamePlays) {
    engine::Resources::SetRoot(TESSERA_ASSETS_DIR);
    const auto data = engine::SkeletonData::Load(GetParam().path);
    ASSERT_NE(data, nullptr);
    for (const engine::SkeletonData::Slot& slot : data->slots) {
        // A slot may start with no sprite; there is then no name to look up.
        if (slot.sprite) {
            EXPECT_TRUE(drawn_.count(*slot.sprite)) << slot.name << ": " << *slot.sprite;
        }
    }
    // A key can give a slot another sprite during an animation, so a name may occur here and in no
    // slot's own sprite. Keys without a sprite are passed over.
    for (const auto& [name, animation] : data->animations) {
        for (const auto& [slot, timelines] : animation.slots) {
            for (const auto& key : timelines.attachment) {
                if (key.sprite) {
                    EXPECT_TRUE(drawn_.count(*key.sprite)) << name << ": " << *key.sprite;
                }
            }
        }
    }
    for (const char* animation : GetParam().animations) {
        EXPECT_NE(data->FindAnimation(animation), nullptr) << animation;
    }
}

// The third argument names each case after its path; gtest takes only letters, digits and
// underscores in such names, so the path goes through CaseName.
INSTANTIATE_TEST_SUITE_P(Shipped, SkeletonAssetsTest,
                         ::testing::Values(Shipped{Skeletons::BOMB, {"idle"}},
                                           Shipped{Skeletons::ENVELOPE, {"open", "glow"}},
                                           Shipped{Skeletons::NEW_BEST, {"animation", "idle"}}),
                         [](const auto& info) { return tessera::test::CaseName(info.param.path); });

TEST(SkeletonAssets, TheEnvelopeHasTheContentsSlotTheBVersionSwaps) {
    engine::Resources::SetRoot(TESSERA_ASSETS_DIR);
    const auto data = engine::SkeletonData::Load(Skeletons::ENVELOPE);
    ASSERT_NE(data, nullptr);
    // The result is an index, so 0, the first slot, counts as found.
    EXPECT_GE(data->FindSlot("contents"), 0);
}

}  // namespace
