// Sharing: the store link with the game's title through the share sheet, and a screenshot in
// the cache folder when asked for and the screen can be read.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdkFakes.h"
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

}  // namespace
