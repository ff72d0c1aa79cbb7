// Effect objects made by template name and disposed of after a delay in real time.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "infra/Pools.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Boots a scene whose pool knows two templates, "Burst" and "Glow". Pools::instance is static and
// would outlast a test, so it is emptied both before Boot and in the destructor.
class PoolsTest : public tessera::test::GameTest {
protected:
    PoolsTest() {
        Pools::instance.Reset();
        engine::Engine::Get().RegisterScene("EffectsScene", [] {
            auto* pools = GameObject::Create("Pools")->AddComponent<Pools>();
            for (const char* name : {"Burst", "Glow"}) {
                pools->objectPrefabs.push_back(engine::Engine::Get().CreateTemplate(name));
            }
        });
        Boot("EffectsScene");
    }
    ~PoolsTest() override { Pools::instance.Reset(); }

    static Pools& pools() { return *Pools::instance; }
};

TEST_F(PoolsTest, CopiesTheNamedTemplateUnderThePoolEveryTime) {
    GameObject* first = pools().GetObjectForType("Glow");
    GameObject* second = pools().GetObjectForType("Glow");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "copies are never reused";
    EXPECT_EQ(first->name, "Glow");
    EXPECT_EQ(first->transform().parent(), &pools().transform());
    // A name without a template gives null, with no object made in its place.
    EXPECT_EQ(pools().GetObjectForType("Smoke"), nullptr);
}

TEST_F(PoolsTest, TimeZeroDestroysAtTheEndOfThisFrame) {
    // Held by Ref because it tests false once the object is destroyed; a raw pointer could not be
    // checked after that.
    Ref<GameObject> effect = pools().GetObjectForType("Burst");
    pools().PoolObject(effect, 0);
    EXPECT_TRUE(effect) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(effect);
}

TEST_F(PoolsTest, DelayIsRealTimeAndIgnoresTheTimeScale) {
    engine::Time::SetTimeScale(0);
    Ref<GameObject> effect = pools().GetObjectForType("Burst");
    pools().PoolObject(effect, 2);
    // With the time scale at 0 a scaled clock would never reach the delay, so only real time can
    // end it, and not one frame early.
    Frames(119);  // 2 s is 120 frames
    EXPECT_TRUE(effect);
    Frames(1);
    EXPECT_FALSE(effect);
}

TEST_F(PoolsTest, ObjectNotNamedLikeATemplateIsLeftAlone) {
    Ref<GameObject> effect = pools().GetObjectForType("Burst");
    // The object's current name decides whether PoolObject acts, so a renamed copy matches no
    // template. Both the immediate and the delayed path are tried, and one second outlasts the 0.5
    // s delay.
    effect->name = "Renamed";
    pools().PoolObject(effect, 0);
    pools().PoolObject(effect, 0.5f);
    Seconds(1);
    EXPECT_TRUE(effect);
}

}  // namespace
