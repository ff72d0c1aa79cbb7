// The 2-D ray cast against box colliders.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;
using engine::Physics2D;

// Positions and sizes are chosen so that each expected edge can be worked out by hand from a box's
// centre and half its size.
class PhysicsTest : public tessera::test::GameTest {
protected:
    // The box is centred on `at`: one of height 1 at y = 2 has its lower edge at 1.5.
    engine::BoxCollider2D* Box(const char* name, engine::Vec3 at, int layer,
                               engine::Vec2 size = {1, 1}) {
        GameObject* object = GameObject::Create(name);
        object->layer = layer;
        object->transform().localPosition = at;
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        return box;
    }
};

TEST_F(PhysicsTest, RayReturnsTheNearestHitOnTheMaskAndIgnoresOtherLayers) {
    auto* far = Box("far", {0, 5, 0}, 8);
    auto* near = Box("near", {0, 2, 0}, 8);
    // This box stands in front of both others, so a ray that ignored the mask would stop at 10.5
    // instead of 11.5.
    Box("other layer, nearest", {0, 1, 0}, 3);
    auto hit = Physics2D::Raycast({0, -10}, {0, 1}, 30, engine::LayerBit(8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_NEAR(hit->distance, 11.5f, 1e-4);
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-4);

    // An inactive object drops out of the cast, which leaves the farther box.
    near->gameObject().SetActive(false);
    hit = Physics2D::Raycast({0, -10}, {0, 1}, 30, engine::LayerBit(8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);
}

TEST_F(PhysicsTest, RayStopsAtItsDistanceAndMissesBoxesBeside) {
    Box("box", {0, 5, 0}, 0);
    // The lower edge is at 4.5, so a length of 4 falls short and 4.6 reaches it.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 4));
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {0, 1}, 4.6f));
    // The box spans x from -0.5 to 0.5, so this ray passes 0.1 beside it.
    EXPECT_FALSE(Physics2D::Raycast({0.6f, 0}, {0, 1}, 10));
}

TEST_F(PhysicsTest, BoxesFollowTheirTransformsScaleAndRotation) {
    auto* box = Box("box", {3, 0, 0}, 0, {2, 0.5f});
    box->transform().localRotationZ = 90;  // now 0.5 wide and 2 tall
    EXPECT_TRUE(Physics2D::OverlapPoint(*box, {3, 0.9f}));
    EXPECT_FALSE(Physics2D::OverlapPoint(*box, {3.5f, 0}));
    // Scaled, the turned box is 1.5 wide and 6 tall, reaching x = 3.75 and y = 3.
    box->transform().localScale = {3, 3, 1};
    EXPECT_TRUE(Physics2D::OverlapPoint(*box, {3.5f, 2.9f}));
    auto hit = Physics2D::Raycast({3, 0}, {1, 0}, 10);  // starting inside: distance 0
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, 0);
}

}  // namespace
