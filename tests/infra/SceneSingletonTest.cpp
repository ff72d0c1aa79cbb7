// The one-per-type scene component base.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "infra/SceneSingleton.h"
#include "tests/support/Harness.h"

namespace {

// Passing its own type to the base gives Keeper a registration separate from that of other
// component types.
class Keeper : public SceneSingleton<Keeper> {};

class SceneSingletonTest : public tessera::test::GameTest {
protected:
    // The registration is static, so one left by an earlier test is dropped first.
    SceneSingletonTest() { Keeper::ClearInstance(); }
};

TEST_F(SceneSingletonTest, InstanceCreatesOneNamedObjectWhenNoneExists) {
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    // The name is a fixed prefix joined directly to the readable type name, which includes the
    // unnamed namespace Keeper is declared in.
    EXPECT_EQ(first->gameObject().name, "Talmir Single of(anonymous namespace)::Keeper");
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(engine::Engine::Get().loadedScene().rootObjects().size(), 1u);
}

TEST_F(SceneSingletonTest, FirstComponentInTheSceneStaysRegistered) {
    auto* first = engine::GameObject::Create("a")->AddComponent<Keeper>();
    auto* second = engine::GameObject::Create("b")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_TRUE(engine::Ref<Keeper>(second)) << "the newcomer is left in the scene";

    engine::Destroy(&first->gameObject());
    // Destruction takes effect at the end of the frame. After it, Instance adopts the surviving
    // component instead of creating a third.
    Frames(1);
    EXPECT_EQ(Keeper::Instance(), second) << "a destroyed registration counts as none";
}

}  // namespace
