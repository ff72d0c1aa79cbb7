// Regional pictures: the sprite renderer shows the Chinese picture only in the Chinese region.
#include <gtest/gtest.h>

#include "ads/CountryManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/SpriteInit.h"
#include "tests/support/Harness.h"

namespace {

// Builds a scene with a CountryManager whose region flag comes from the test parameter, and a logo
// object that carries a sprite renderer and a SpriteInit with both candidate pictures. After one
// frame the renderer must show the picture that matches the flag.
class SpriteInitTest : public tessera::test::GameTest,
                       public ::testing::WithParamInterface<bool> {};

TEST_P(SpriteInitTest, ShowsThePictureOfTheRegion) {
    const bool chinese = GetParam();
    auto cn = std::make_shared<engine::Sprite>();
    cn->name = "logo_cn";
    auto other = std::make_shared<engine::Sprite>();
    other->name = "logo";
    engine::SpriteRenderer* shown = nullptr;
    engine::Engine::Get().RegisterScene("Regional", [&] {
        // Set before the logo exists, so the flag is already in place whenever SpriteInit reads
        // it.
        engine::GameObject::Create("CountryManager")->AddComponent<CountryManager>()->IsChinese =
            chinese;
        engine::GameObject* logo = engine::GameObject::Create("Logo");
        shown = logo->AddComponent<engine::SpriteRenderer>();
        auto* init = logo->AddComponent<SpriteInit>();
        init->spriteCN = cn;
        init->sprite = other;
    });
    Boot("Regional");
    Frames(1);
    // Fatal, because the next line dereferences the sprite.
    ASSERT_NE(shown->sprite, nullptr);
    EXPECT_EQ(shown->sprite->name, chinese ? "logo_cn" : "logo");
}

INSTANTIATE_TEST_SUITE_P(Regions, SpriteInitTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Chinese" : "Elsewhere");
});

}  // namespace
