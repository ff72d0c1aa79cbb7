// The rating prompt over several starts with the desktop review stand-in, and the notice banner.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ReviewDialog.h"
#include "engine/platform/SdkFakes.h"
#include "engine/platform/Settings.h"
#include "engine/storage/EngineStorage.h"
#include "engine/ui/Image.h"
#include "infra/AudioSwitches.h"
#include "scenes/art/SpriteNames.h"
#include "scenes/sound/SoundNames.h"
#include "services/NotifiManager.h"
#include "services/RateManager.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/UiTap.h"

namespace tessera::test {
namespace {

// Looked up by name on each call, so the tests use null to mean that no dialog is open.
engine::GameObject* ReviewDialog() {
    return engine::GameObject::Find(engine::kReviewDialogName);
}

// Expects an open dialog, which is why callers assert ReviewDialog() first. The name is the last
// part of a path below the dialog's root, so "Rate" is looked up as "Dimmer/Panel/Rate".
engine::GameObject& DialogButton(const char* name) {
    engine::Transform* button =
        ReviewDialog()->transform().Find(std::string("Dimmer/Panel/") + name);
    EXPECT_NE(button, nullptr) << name;
    return button->gameObject();
}

class RatingTest : public ServicesTest {
protected:
    // One start of the game: a fresh process over the same data folder.
    void StartApp(bool reviewAvailable = true) {
        Restart();
        // Goes between Restart() and Boot(): the launch count is expected to begin at 0 with each
        // start, and the flag has to be in place before the scene's services run their first
        // frames.
        engine::DefaultFakeSdks().review.available = reviewAvailable;
        Boot(kLoadingServices);
        Frames(2);
    }
};

// The start count lives through Restart() because the data folder is kept. It reads 1, then 2,
// where the one launch happens, and then stays at 3 for starts 3, 4 and 5.
TEST_F(RatingTest, ReviewIsOfferedAtTheSecondStartOnly) {
    StartApp();
    EXPECT_EQ(RateManager::startTime(), 1);
    EXPECT_EQ(ReviewDialog(), nullptr);

    StartApp();
    EXPECT_EQ(RateManager::startTime(), 2);
    EXPECT_EQ(engine::DefaultFakeSdks().review.launches, 1);
    ASSERT_NE(ReviewDialog(), nullptr);

    for (int start = 3; start <= 5; ++start) {
        StartApp();
        EXPECT_EQ(RateManager::startTime(), 3) << "start " << start;
        EXPECT_EQ(engine::DefaultFakeSdks().review.launches, 0) << "start " << start;
        EXPECT_EQ(ReviewDialog(), nullptr);
    }
}

// Two starts are needed because the dialog opens at the second. The tap must both open the
// configured link and close the dialog.
TEST_F(RatingTest, TheStandInsRateButtonOpensTheStorePage) {
    StartApp();
    StartApp();
    ASSERT_NE(ReviewDialog(), nullptr);
    TapUi(backend(), DialogButton("Rate"));
    Frames(1);
    ASSERT_FALSE(backend().platform().OpenedUrls().empty());
    EXPECT_EQ(backend().platform().OpenedUrls().back(), engine::Settings::Get("link_rate", "-"));
    EXPECT_EQ(ReviewDialog(), nullptr);
}

TEST_F(RatingTest, NotNowClosesTheStandInWithoutOpeningAnything) {
    StartApp();
    StartApp();
    ASSERT_NE(ReviewDialog(), nullptr);
    TapUi(backend(), DialogButton("Later"));
    Frames(1);
    EXPECT_TRUE(backend().platform().OpenedUrls().empty());
    EXPECT_EQ(ReviewDialog(), nullptr);
}

// The stand-in looks like the game's own popups: its panel and buttons are the game's sliced
// pictures; a picture it cannot find leaves that part a plain rectangle.
TEST_F(RatingTest, TheStandInIsDrawnWithTheApplicationsPictures) {
    // The first start only brings the count to 1. The second is spelled out because the pictures
    // must be set between Restart() and Boot(), where StartApp() leaves no gap.
    StartApp();
    Restart();
    // In order: the panel, the Rate button and the Later button. The last name matches no picture
    // on purpose, to reach the plain rectangle.
    engine::DefaultFakeSdks().review.art = {SpriteNames::PANEL, SpriteNames::BUTTON_ORANGE,
                                            "no such picture"};
    Boot(kLoadingServices);
    Frames(2);
    ASSERT_NE(ReviewDialog(), nullptr);
    struct Part {
        std::string path;
        const char* sprite;  // nullptr: a plain rectangle
    } parts[] = {{"Dimmer/Panel", SpriteNames::PANEL},
                 {"Dimmer/Panel/Rate", SpriteNames::BUTTON_ORANGE},
                 {"Dimmer/Panel/Later", nullptr}};
    for (const Part& part : parts) {
        SCOPED_TRACE(part.path);
        engine::Transform* found = ReviewDialog()->transform().Find(part.path);
        ASSERT_NE(found, nullptr);
        const auto* image = found->gameObject().GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        if (part.sprite) {
            ASSERT_NE(image->sprite, nullptr);
            EXPECT_EQ(image->sprite->name, part.sprite);
            EXPECT_EQ(image->type, engine::Image::Type::Sliced);
        } else {
            EXPECT_EQ(image->sprite, nullptr);
            // Without a picture the part must still be visible, so its colour may not be fully
            // transparent.
            EXPECT_GT(image->color.a, 0);
        }
    }
}

// The second scene is booted without Restart(), so this is a scene change within one run and the
// open dialog has to survive it.
TEST_F(RatingTest, TheDialogStaysAcrossTheLoadOfThePlayScene) {
    StartApp();
    StartApp();
    Boot("GamePlay");
    EXPECT_NE(ReviewDialog(), nullptr);
}

TEST_F(RatingTest, AFailedReviewRequestHidesItsTip) {
    StartApp();
    // Unavailable only now, since the request is made at the second start.
    StartApp(/*reviewAvailable=*/false);
    engine::Transform* tip = engine::GameObject::Find("RateCanvas")->transform().Find("tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->gameObject().activeSelf());
    EXPECT_EQ(ReviewDialog(), nullptr);
    EXPECT_TRUE(backend().Logged("review: the store's review flow is not available"));
}

class BannerTest : public ServicesTest {
protected:
    void SetUp() override {
        // Set before the scene boots, for all banner tests; the silent test switches it off again.
        AudioSwitches::isSound = 1;
        Boot("GamePlay");
        Seconds(0.5);
        // A fatal failure here makes GoogleTest skip the test body, so banner() does not
        // dereference an empty instance.
        ASSERT_TRUE(NotifiManager::instance);
    }
    NotifiManager& banner() { return *NotifiManager::instance; }
    float Height() { return banner().notifi->anchoredPosition.y; }
};

// The checks fall at 1.1 s (slide finished), 2.6 s (still shown) and 4.1 s (hidden after 3 s and
// slid back). The shown position is the resting height minus SHOWN_OFFSET.
TEST_F(BannerTest, SlidesInWithItsSoundAndBackAfterThreeSeconds) {
    const float rest = banner().sPos;
    banner().ShowNotice();
    Seconds(1.1);
    EXPECT_NEAR(Height(), rest - NotifiManager::SHOWN_OFFSET, 0.01);
    EXPECT_EQ(backend().SoundsPlayed().back(), SoundNames::TIME_GAINED);
    Seconds(1.5);
    EXPECT_NEAR(Height(), rest - NotifiManager::SHOWN_OFFSET, 0.01);  // still shown at 2.6 s
    Seconds(1.5);
    EXPECT_NEAR(Height(), rest, 0.01);
}

TEST_F(BannerTest, ATapOnTheBannerHidesItAtOnce) {
    const float rest = banner().sPos;
    banner().ShowNotice();
    Seconds(1.1);
    engine::Transform* picture = banner().notifi->transform().Find(NotifiManager::BACKGROUND_NAME);
    ASSERT_NE(picture, nullptr);
    TapUi(backend(), picture->gameObject());
    // About 2.2 s after ShowNotice(), so only the tap can have brought the banner back. The 2 s
    // that follow pass the timed hide, which must leave it in place.
    Seconds(1.1);
    EXPECT_NEAR(Height(), rest, 0.01);  // back before the 3-second hide
    Seconds(2);                         // which then moves it to the same place again
    EXPECT_NEAR(Height(), rest, 0.01);
}

// Booting the scene again in the same run must keep the first banner. Comparing the pointer alone
// would overlook a second live copy, hence the count over the live components.
TEST_F(BannerTest, OneBannerForTheWholeRun) {
    NotifiManager* first = NotifiManager::instance.get();
    Boot("GamePlay");
    Frames(2);
    EXPECT_EQ(NotifiManager::instance.get(), first);
    int banners = 0;
    for (engine::Component* c : engine::Engine::Get().LiveComponents()) {
        banners += dynamic_cast<NotifiManager*>(c) ? 1 : 0;
    }
    EXPECT_EQ(banners, 1);
}

TEST_F(BannerTest, SilentWhenTheSoundIsOff) {
    AudioSwitches::isSound = 0;
    // Sounds may have been played before this point, so the test compares counts instead of
    // expecting an empty list.
    const auto before = backend().SoundsPlayed().size();
    banner().ShowNotice();
    Seconds(0.2);
    EXPECT_EQ(backend().SoundsPlayed().size(), before);
}

}  // namespace
}  // namespace tessera::test
