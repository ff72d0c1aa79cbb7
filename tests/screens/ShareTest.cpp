// Sharing: the store link with the game's title through the share sheet, and a screenshot in
// the cache folder when asked for and the screen can be read.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdkFakes.h"
#include "engine/ui/Image.h"
#include "scenes/Assets.h"
#include "scenes/SceneBasics.h"
#include "screens/Share.h"
#include "tests/support/Harness.h"

namespace {

class ShareTest : public tessera::test::GameTest {
protected:
    Share& BootShare() {
        engine::ResetFakeSdks();
        engine::Engine::Get().RegisterScene(
            "Sharing", [] { engine::GameObject::Create("Share")->AddComponent<Share>(); });
        Boot("Sharing");
        return *Share::instance;
    }
    static std::filesystem::path Image() {
        return std::filesystem::path(engine::Platform().TemporaryCachePath()) / Share::kImageName;
    }
    static const std::vector<engine::SharedItem>& Shared() {
        return engine::DefaultFakeSdks().share.shared;
    }
};

TEST_F(ShareTest, TheLinkGoesWithTheTitleAtTheEndOfTheFrameAndWithoutAFile) {
    BootShare().ShareClick(false);
    EXPECT_TRUE(Shared().empty()) << "waits for the end of the frame";
    Frames(1);
    ASSERT_EQ(Shared().size(), 1u);
    EXPECT_EQ(Shared()[0].subject, "Tessera");
    EXPECT_EQ(Shared()[0].text, Data::LINK_SHARE());
    EXPECT_EQ(Shared()[0].imagePath, "");
    EXPECT_FALSE(std::filesystem::exists(Image()));
}

TEST_F(ShareTest, AScreenThatCannotBeReadSharesTheLinkAlone) {
    BootShare().ShareClick(true);  // the headless backend draws nothing to read
    Frames(1);
    ASSERT_EQ(Shared().size(), 1u);
    EXPECT_EQ(Shared()[0].imagePath, "");
    EXPECT_TRUE(backend().Logged("could not be captured"));
}

// Where the link only goes to the clipboard, the tip says so for a moment, its text on a plate
// so that it reads over a popup's own texts (the game-over screen's best score lies under it).
TEST_F(ShareTest, ACopiedLinkShowsItsTipOnAPlateForAMoment) {
    GenerateAssetsOnce();
    engine::ResetFakeSdks();
    engine::DefaultFakeSdks().share.copiesToClipboard = true;
    engine::Engine::Get().RegisterScene("Sharing", [] { MakeShare(); });
    Boot("Sharing");
    Share::instance->ShareClick(false);
    Frames(2);
    engine::GameObject* tip = engine::GameObject::Find("ShareTip");
    ASSERT_NE(tip, nullptr);
    engine::Transform* plate = tip->transform().Find("Plate");
    ASSERT_NE(plate, nullptr);
    const auto* image = plate->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->sprite, nullptr);
    const engine::Transform* label = plate->Find("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->text, "Link copied");
    Seconds(1.3);
    EXPECT_EQ(engine::GameObject::Find("ShareTip"), nullptr);
}

}  // namespace
