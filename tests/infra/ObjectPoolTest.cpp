// The keyed pool of scene objects with delayed returns in game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "infra/ObjectPool.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

// Drops the shared pool before and after each test, so keys, waiting objects and the counter i
// cannot pass from one test to the next; the exact counts checked below depend on that.
class ObjectPoolTest : public tessera::test::GameTest {
protected:
    ObjectPoolTest() : spark(*engine::Engine::Get().CreateTemplate("Spark")) {
        ObjectPool::ClearInstance();
    }
    ~ObjectPoolTest() override { ObjectPool::ClearInstance(); }

    static ObjectPool& pool() { return *ObjectPool::Instance(); }

    // Filters the backend's log down to the lines with the creation prefix, in the order they were
    // logged, so unrelated log output cannot disturb the comparisons.
    std::vector<std::string> CreationLog() {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : backend().logLines()) {
            if (line.text.starts_with("实例化物体数量：")) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }

    GameObject& spark;
};

TEST_F(ObjectPoolTest, PosedCreationLogsTheCountAndReusesACollectedObjectSilently) {
    GameObject* first = pool().CreateObject("fx", spark, Vec3(1, 2, 0), 90);
    GameObject* second = pool().CreateObject("fx", spark, Vec3(3, 4, 0), 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(first->transform().rotationZ(), 90);
    // The logged number is the count before the new object is added: the first creation logs 0,
    // the second 1, and i ends at 2.
    EXPECT_EQ(CreationLog(), (std::vector<std::string>{"实例化物体数量：0", "实例化物体数量：1"}));

    pool().CollectObject(first);
    EXPECT_FALSE(first->activeSelf());
    GameObject* third = pool().CreateObject("fx", spark, Vec3(5, 6, 0), 45);
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(third->transform().position(), Vec3(5, 6, 0));
    EXPECT_EQ(third->transform().rotationZ(), 45);
    // Reuse must neither log nor count, so there are still two lines after three calls.
    EXPECT_EQ(CreationLog().size(), 2u);
    EXPECT_EQ(pool().i, 2);
}

TEST_F(ObjectPoolTest, TimedCreationReturnsAfterThatMuchGameTime) {
    // With the time scale at 0 the three seconds that pass add no game time, so the one-second
    // delay must not run out.
    engine::Time::SetTimeScale(0);
    GameObject* object = pool().CreateObject("fx", spark, 1.0f);
    Seconds(3);
    EXPECT_TRUE(object->activeSelf()) << "game time stands still";

    engine::Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_FALSE(object->activeSelf());
    // Getting the same pointer back shows that the object was returned under its key and not
    // merely deactivated.
    EXPECT_EQ(pool().CreateObject("fx", spark, 1.0f), object);
    EXPECT_TRUE(CreationLog().empty());
    // The timed overload leaves both the log and the counter alone, unlike the posed one.
    EXPECT_EQ(pool().i, 0);
}

TEST_F(ObjectPoolTest, ParentedCreationWithTimeZeroNeverReturnsByItself) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* other = GameObject::Create("other");
    GameObject* object = pool().CreateObject("fx", spark, &holder->transform(), 0);
    EXPECT_EQ(object->transform().parent(), &holder->transform());
    Seconds(10);
    EXPECT_TRUE(object->activeSelf());

    // A time of 0 at creation only means no automatic return; a delayed collect can still be asked
    // for later.
    pool().CollectObject(object, 0.5f);
    Seconds(0.5);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(pool().CreateObject("fx", spark, &other->transform(), 0), object);
    EXPECT_EQ(object->transform().parent(), &holder->transform())
        << "a reused one keeps its parent";
}

TEST_F(ObjectPoolTest, ObjectDestroyedElsewhereIsNotHandedOut) {
    // Held through Ref because the test still uses the handle after the object has been destroyed.
    Ref<GameObject> gone = pool().CreateObject("fx", spark, Vec3(), 0);
    pool().CollectObject(gone);
    engine::Destroy(gone.get());
    // Destruction gets a frame to take effect before the pool meets the dead object.
    Frames(1);
    pool().CollectObject(gone);  // nothing left to collect

    GameObject* fresh = pool().CreateObject("fx", spark, Vec3(), 0);
    EXPECT_TRUE(fresh->activeSelf());
    // One entry and two logged creations mean that the dead object left the key's list and a new
    // one took its place.
    EXPECT_EQ(pool().cache["fx"].size(), 1u);
    EXPECT_EQ(CreationLog().size(), 2u);
}

TEST_F(ObjectPoolTest, ClearDestroysAKeysObjectsAndForgetsIt) {
    Ref<GameObject> a = pool().CreateObject("a", spark, Vec3(), 0);
    Ref<GameObject> b = pool().CreateObject("b", spark, Vec3(), 0);
    pool().Clear("a");
    // Clearing a key the pool has never seen must do nothing.
    pool().Clear("unknown");
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_FALSE(pool().cache.contains("a"));

    pool().ClearAll();
    Frames(1);
    EXPECT_FALSE(b);
    EXPECT_TRUE(pool().cache.empty());
}

}  // namespace
