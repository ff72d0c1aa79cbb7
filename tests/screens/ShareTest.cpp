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
#include "engine/ui/UiLayout.h"
#include "play/GameOver.h"
#include "play/HighScore.h"
#include "scenes/Assets.h"
#include "scenes/SceneBasics.h"
#include "screens/Share.h"
#include "tests/support/Harness.h"
#include "tests/support/UiScene.h"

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
// so that it reads over the board and the tray.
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

    engine::DefaultFakeSdks().share.refuses = true;  // the clipboard takes nothing
    Share::instance->ShareClick(false);
    Frames(2);
    EXPECT_EQ(engine::GameObject::Find("ShareTip"), nullptr) << "nothing was copied";
}

// The tip shows low on the screen: on the game-over and new-best screens it covers no score.
TEST_F(ShareTest, TheTipCoversNoScoreOfTheEndScreens) {
    GenerateAssetsOnce();
    engine::ResetFakeSdks();
    engine::DefaultFakeSdks().share.copiesToClipboard = true;
    session->countHelp = 3;
    engine::Engine::Get().RegisterScene("Ui",
                                        [this] { tessera::test::BuildUiWithController(session); });
    Boot("Ui");
    GameOver::instance->SetActive(true, false);
    HighScore::instance->SetActive(true, 500);
    Seconds(2.5);
    Share::instance->ShareClick(false);
    Frames(2);
    engine::GameObject* tip = engine::GameObject::Find("ShareTip");
    ASSERT_NE(tip, nullptr);
    const engine::UiRect shown =
        engine::PlacementOf(tip->transform().Find("Plate")->gameObject())->ScreenBounds();
    for (const engine::Text* score :
         {GameOver::instance->txtScore.get(), GameOver::instance->txtHighScore.get(),
          HighScore::instance->txtScore.get()}) {
        ASSERT_NE(score, nullptr);
        const engine::UiRect overlap =
            shown.Intersect(engine::PlacementOf(score->gameObject())->ScreenBounds());
        EXPECT_TRUE(overlap.size().x <= 0 || overlap.size().y <= 0) << score->gameObject().name;
    }
}

}  // namespace
