// The play scene's popups with a play controller behind them: the settings button and restart,
// the revive offer's decline, the game-over and new-best screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ADMgr.h"
#include "ads/PreShowInter.h"
#include "board/Data.h"
#include "board/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/SdkFakes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "infra/PlayerPrefs.h"
#include "play/GameOver.h"
#include "play/HighScore.h"
#include "play/Manager.h"
#include "play/SaveMe.h"
#include "scenes/Assets.h"
#include "scenes/GamePlayUi.h"
#include "scenes/art/SpriteNames.h"
#include "screens/GamePlayUI.h"
#include "screens/LeaderBoard.h"
#include "screens/Setting.h"
#include "tests/support/Harness.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTap.h"

namespace {

// Drives the popups by taps, the back key and the clock, and reads the result from the session,
// the controller and the screens. Start boots a scene with a controller behind the popups and has
// to run first, because the helpers reach everything through instance pointers. Most end-of-game
// tests then call ReachDeadEnd and SaveMe's Show. From there a declined or refused offer ends the
// game, the game-over screen and an interstitial follow, and a new best opens one more screen on
// top. session->idPopup tells which popup is open throughout.
constexpr double kLoaded = 2.5;         // the controller's start-up load, 8 x 8
constexpr double kPulse = 0.5;          // a popup pulse takes 0.4 s
constexpr double kGameOverShown = 2.6;  // the game-over screen opens 2.5 s after the end

class PopupsTest : public tessera::test::GameTest {
protected:
    // The variant is set before Init, and the scene is registered before Boot asks for it by name.
    // The closing wait lets the controller's load finish, so that it cannot overwrite what a test
    // sets up next.
    void Start(int variant = Data::VARIANT_CLASSIC_8) {
        GenerateAssetsOnce();
        session->idTypeGame = variant;
        session->Init();
        session->countHelp = 3;  // past the tutorial
        engine::Engine::Get().RegisterScene(
            "Popups", [this] { tessera::test::BuildUiWithController(session); });
        Boot("Popups");
        Seconds(kLoaded);
    }

    static engine::GameObject& Find(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void Tap(engine::GameObject& element) { tessera::test::TapUi(backend(), element); }

    Manager& manager() { return *Manager::instance; }
    GameOver& gameOver() { return *GameOver::instance; }
    HighScore& highScore() { return *HighScore::instance; }
    engine::FakeAdMediation& ads() { return engine::DefaultFakeSdks().ads; }
    int CallsOf(const std::string& call) {
        return static_cast<int>(std::count(ads().calls.begin(), ads().calls.end(), call));
    }

    // The interstitial that follows a game's end: its pre-roll runs out, it opens (the game
    // stands still) and the player closes it.
    // Returns the seconds it took.
    double SitThroughInterstitial() {
        // Measured in unscaled time, because the game's own clock stands still while the advert
        // shows. Callers subtract the result from waits that run alongside it.
        const double start = engine::Time::unscaledTime();
        // The frame limit turns an advert that never opens into a failed expectation instead of an
        // endless loop.
        for (int frame = 0; frame < 600 && !ads().showing(); ++frame) {
            Frames(1);
        }
        EXPECT_TRUE(ads().showing());
        ads().CloseInterstitial();
        return engine::Time::unscaledTime() - start;
    }

    // A revive offer 2.5 s into its countdown whose REVIVE is tapped while no video can load.
    void AskForAReviveWithNoVideoToShow() {
        Start();
        ReachDeadEnd(120);
        // Both settings are needed: no video is ready now, and a load asked for later brings none
        // either.
        ads().videoReady = false;
        ads().settings.fillVideo = false;
        SaveMe::instance->Show();
        Seconds(2.5);
        Tap(Find("ButtonOK"));
    }

    // A game of `score` points that has reached a dead end with an unopened red envelope.
    void ReachDeadEnd(int score) {
        // Sets only the controller's state; the board is not filled and no move check runs, so the
        // caller shows the offer itself. The allowances are put below their full 3 so that a later
        // refill can be seen.
        manager().SetScore(score);
        manager().ChangeCount = 0;
        manager().SetChangeCountText(0);
        manager().ReviveCount = 2;
        manager().isHaveNotOpen = true;
        manager().isHaveRedEnvelope = true;
        manager().RedenvelopeIcon->SetActive(true);
        manager().ShakeIcon();
        // Gives the shake a few frames to turn the icon, so that a later rotation of 0 shows the
        // icon was reset and not merely left untouched.
        Frames(5);
    }
};

TEST_F(PopupsTest, SettingsButtonOpensThePopupOnlyAfterTheTutorial) {
    Start();
    // One short of the 3 that counts as past the tutorial, so the two halves of this test sit on
    // either side of the limit.
    session->countHelp = 2;
    Tap(Find("SettingButton"));
    Seconds(kPulse);
    EXPECT_FALSE(Setting::instance->frame->activeSelf());
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);

    session->countHelp = 3;
    Tap(Find("SettingButton"));
    // Checked straight after the tap, without waiting for the pulse: the popup must claim idPopup
    // and pause the game as it opens, not once its animation is over.
    EXPECT_TRUE(Setting::instance->frame->activeSelf());
    EXPECT_EQ(session->idPopup, Data::POPUP_SETTINGS);
    EXPECT_TRUE(session->isPauseGame);
    EXPECT_FALSE(manager().isCanClickHongBao);  // the board's envelope waits for the popup
}

TEST_F(PopupsTest, RestartRefillsTheAllowancesAndStartsANewGame) {
    Start();
    manager().SetScore(480);
    // Both allowances start at 0, so the 3s expected below can only come from the restart.
    manager().ChangeCount = 0;
    manager().SetChangeCountText(0);
    manager().ReviveCount = 0;
    Tap(Find("SettingButton"));
    Seconds(kPulse);

    Tap(Find("ReSetButton"));
    // The envelope is released by the tap itself, while the closing popup still has its pulse to
    // run. The other results are read after that pulse.
    EXPECT_TRUE(manager().isCanClickHongBao);
    Seconds(kPulse);

    EXPECT_EQ(manager().ChangeCount, 3);
    EXPECT_TRUE(manager().ChangeCountText[3]->activeSelf());
    EXPECT_FALSE(manager().RefreshButton2->activeSelf());
    EXPECT_EQ(manager().ReviveCount, 3);
    EXPECT_EQ(manager().score, 0);
    EXPECT_EQ(GamePlayUI::instance->txtScore->text, "0");
    EXPECT_FALSE(Setting::instance->frame->activeSelf());
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(session->isPauseGame);
}

TEST_F(PopupsTest, RestartKeepsABestReachedInTheAbandonedGame) {
    Start();
    manager().SetScore(779);  // beats the stored best of 0
    Tap(Find("SettingButton"));
    Seconds(kPulse);

    Tap(Find("ReSetButton"));
    Seconds(kPulse);

    // The best lives in three places, the stored setting, the controller and the label, and a
    // restart has to bring all of them to 779 although the score itself returns to 0.
    EXPECT_EQ(Utilities::PlayerPrefs::GetInt(session->KEY_BEST_SCORE, 0), 779);
    EXPECT_EQ(manager().bestScore, 779);
    EXPECT_EQ(GamePlayUI::instance->txtBest->text, "779");
    EXPECT_EQ(GamePlayUI::instance->txtScore->text, "0");

    // A restart below the best leaves it alone.
    manager().SetScore(100);
    Tap(Find("SettingButton"));
    Seconds(kPulse);
    Tap(Find("ReSetButton"));
    Seconds(kPulse);
    EXPECT_EQ(Utilities::PlayerPrefs::GetInt(session->KEY_BEST_SCORE, 0), 779);
}

TEST_F(PopupsTest, HomeSavesTheRunningGameAndQuits) {
    Start();
    manager().SetScore(250);
    Tap(Find("SettingButton"));
    Seconds(kPulse);

    Tap(Find("HomeButton"));

    EXPECT_TRUE(backend().platform().QuitRequested());
    Utilities::PlayerPrefs::Unload();  // read back from the file, as the next start does
    const auto saved =
        GameData::FromJson(Utilities::PlayerPrefs::GetString(session->KEY_GAME_DATA, ""));
    // An assertion and not an expectation, because the next line reads through the optional.
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->score, 250);
}

TEST_F(PopupsTest, SettingsCannotOpenOnceTheGameHasEnded) {
    // Its home button saves the game unconditionally a second time: reachable after the end,
    // that would bring the finished game back at the next start.
    Start();
    ReachDeadEnd(120);
    manager().ReviveCount = 0;
    SaveMe::instance->Show();  // no offer: the game ends at once

    // Tries every half second from 0 to 5.5 s. That covers the gap before the game-over screen
    // opens as well as the time after it, when other popups take over.
    for (double waited = 0; waited < kGameOverShown + 3; waited += 0.5) {
        // The back key is pressed only while no popup is open. On the game-over screen it would
        // replay, and the new game would let the settings open quite properly.
        if (session->idPopup == Data::POPUP_NONE) {
            backend().PressKey(engine::KeyCode::Escape);
        }
        Tap(Find("SettingButton"));
        Seconds(0.5);
        EXPECT_FALSE(Setting::instance->frame->activeSelf()) << "after " << waited << " s";
    }
    // None of the attempts may have written the finished game back to storage.
    EXPECT_FALSE(Utilities::PlayerPrefs::HasKey(session->KEY_GAME_DATA));
}

TEST_F(PopupsTest, DeadEndWithNoReviveLeftEndsTheGameWithoutAnOffer) {
    Start();
    ReachDeadEnd(120);
    manager().ReviveCount = 0;

    SaveMe::instance->Show();
    EXPECT_FALSE(SaveMe::instance->Frame->gameObject().activeSelf());

    // No frame has run since Show, so everything up to the first wait must happen inside that
    // call: the end of the game, the forfeited envelope, the refilled allowances and the start of
    // the pre-roll. Only the game-over screen comes later.
    EXPECT_TRUE(SaveMe::instance->isClickNoThank);
    EXPECT_TRUE(session->isGameOver);
    EXPECT_TRUE(manager().isSaveMe);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    // The unopened envelope is forfeited.
    EXPECT_FALSE(manager().isHaveNotOpen);
    EXPECT_FALSE(manager().isHaveRedEnvelope);
    EXPECT_FALSE(manager().RedenvelopeIcon->activeSelf());
    EXPECT_EQ(manager().RedenvelopeIcon->transform().localRotationZ, 0);
    // The next game starts with full allowances, and the indicator says so.
    EXPECT_EQ(manager().ChangeCount, 3);
    EXPECT_EQ(manager().ReviveCount, 3);
    EXPECT_TRUE(manager().ChangeCountText[3]->activeSelf());
    EXPECT_FALSE(manager().ChangeCountText[0]->activeSelf());
    EXPECT_FALSE(manager().RefreshButton2->activeSelf());
    EXPECT_TRUE(manager().isCanClickHongBao);
    EXPECT_TRUE(PreShowInter::instance->counting()) << "an interstitial, after its pre-roll";
    EXPECT_FALSE(gameOver().frame->activeSelf());

    Seconds(kGameOverShown);
    EXPECT_TRUE(gameOver().frame->activeSelf());
    EXPECT_TRUE(gameOver().imageShadow->enabled);
    EXPECT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
    // The stored best was 0, so the 120 points just scored are the best as well and both labels
    // agree.
    EXPECT_EQ(gameOver().txtScore->text, "120");
    EXPECT_EQ(gameOver().txtHighScore->text, "120");
    SitThroughInterstitial();
    EXPECT_EQ(CallsOf("ShowInterstitial"), 1);
}

TEST_F(PopupsTest, TheNewBestCelebrationDropsItsCrownOnceThenKeepsItsRaysBreathing) {
    Start();
    highScore().SetActive(true, 500);
    Frames(1);
    ASSERT_TRUE(highScore().mSkeletonGraphic);
    engine::SkeletonGraphic& celebration = *highScore().mSkeletonGraphic;
    EXPECT_EQ(celebration.state().CurrentAnimation(0), "animation");
    // Read one frame after opening, while the crown is still near the top of its fall. A larger ty
    // is higher up, so the landed value must be clearly smaller.
    const float high = celebration.BoneToSkeleton("crown")->ty;
    Seconds(0.9);
    const float landed = celebration.BoneToSkeleton("crown")->ty;
    EXPECT_GT(high, landed + 100) << "the crown drops onto the score";
    Seconds(1.2);
    EXPECT_EQ(celebration.state().CurrentAnimation(0), "idle") << "played once, then the loop";
    EXPECT_NEAR(celebration.BoneToSkeleton("crown")->ty, landed, 0.01) << "and it stays down";
    // The two readings fall about 2.1 s and 2.7 s after opening, in a part of the loop where the
    // rays grow stronger. Changing the waits above shifts the phase and can turn the comparison
    // round.
    const float rays = celebration.BoneToSkeleton("rays")->a;
    Seconds(0.6);
    EXPECT_GT(celebration.BoneToSkeleton("rays")->a, rays) << "the rays swell";
}

// The panel is never drawn empty: in the frame it opens, its crown and rays show already.
TEST_F(PopupsTest, TheNewBestScreenShowsItsCelebrationInTheFrameItOpens) {
    Start();
    highScore().SetActive(true, 500);  // what this frame draws, before any update
    ASSERT_TRUE(highScore().mSkeletonGraphic);
    for (const char* part : {"crown", "rays"}) {
        SCOPED_TRACE(part);
        engine::GameObject* slot = highScore().mSkeletonGraphic->SlotObject(part);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->activeInHierarchy());
        // The limit is well below 1 because the alpha of the rays changes during the animation;
        // the part only has to be plainly visible.
        EXPECT_GT(slot->GetComponent<engine::Image>()->DrawColor().a, 0.4f);
    }
}

TEST_F(PopupsTest, NewBestScreenOpensOverTheGameOverScreenAndClosesBackToIt) {
    Start();
    ReachDeadEnd(300);  // beats the stored best of 0
    manager().ReviveCount = 0;
    SaveMe::instance->Show();
    Seconds(kGameOverShown);
    EXPECT_FALSE(highScore().frame->activeSelf());
    const double advert = SitThroughInterstitial();

    // The new-best screen opens 2.5 s after the game-over screen, which has already been open for
    // about 0.1 s. Taking off the time spent on the advert leaves the test about 0.1 s past the
    // opening; for an advert of 1.5 s it waits 1 s more.
    Seconds(2.5 - advert);
    EXPECT_TRUE(highScore().frame->activeSelf());
    EXPECT_TRUE(highScore().blackImage->enabled);
    EXPECT_EQ(session->idPopup, Data::POPUP_NEW_BEST);
    // The best is written once the words have grown in over 2 s.
    Seconds(1.8);
    // About 1.9 s after opening, just inside the 2 s growth. The next 0.3 s passes its end, and
    // the 1.1 s after that passes the further second in which the share button grows.
    EXPECT_EQ(highScore().txtScore->text, "0");
    Seconds(0.3);
    EXPECT_EQ(highScore().txtScore->text, "300");
    EXPECT_FLOAT_EQ(highScore().txtScore->transform().localScale.x, 1);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(highScore().buttonShare->transform().localScale.x, 1);

    Tap(*highScore().buttonClose);
    Seconds(kPulse);
    EXPECT_FALSE(highScore().frame->activeSelf());
    EXPECT_FALSE(highScore().blackImage->enabled);
    // Closing puts the label and the share button back to their starting state, so the next
    // opening grows from nothing again.
    EXPECT_EQ(highScore().txtScore->text, "0");
    EXPECT_EQ(highScore().buttonShare->transform().localScale.x, 0);
    // Closing hands idPopup back to the screen underneath instead of clearing it; the back key
    // below depends on that.
    EXPECT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
    EXPECT_TRUE(gameOver().frame->activeSelf());

    // The back key belongs to the game-over screen again: it replays.
    backend().PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(session->isGameOver);
    EXPECT_EQ(manager().score, 0);
}

// The game-over screen stays open under the new-best screen; none of it may show through.
TEST_F(PopupsTest, NewBestScreenHidesTheWholeGameOverPanelUnderAnOpaquePanel) {
    Start();
    // The second argument makes the new-best screen follow. The wait adds up its 2.5 s delay, 2 s
    // for the words, 1 s for the share button and a 0.5 s margin, 6 s in all.
    gameOver().SetActive(true, true);
    Seconds(2.5 + 2 + 1 + kPulse);  // the new-best screen open and fully grown
    ASSERT_TRUE(gameOver().frame->activeInHierarchy());
    ASSERT_TRUE(highScore().frame->activeInHierarchy());

    const engine::GameObject* underFrame = gameOver().frame.get();
    const engine::GameObject* overFrame = highScore().frame.get();
    // Walks from the object itself up through its parents, so the game-over frame counts as one of
    // its own parts, along with everything nested in it.
    auto isUnder = [underFrame](const engine::GameObject& object) {
        for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
            if (&t->gameObject() == underFrame) {
                return true;
            }
        }
        return false;
    };
    std::vector<engine::UiRect> gameOverParts;
    std::optional<engine::UiRect> cover;
    bool gameOverDrawnOverTheCover = false;
    // Takes the order of the visit as the order of drawing: once the cover has been met, a
    // game-over part that comes later would be painted over it.
    engine::VisitUi([&](engine::GameObject& object, const engine::UiPlacement& placement,
                        const engine::UiRect*) {
        if (&object == overFrame) {
            cover = placement.ScreenBounds();
        } else if (isUnder(object)) {
            gameOverParts.push_back(placement.ScreenBounds());
            gameOverDrawnOverTheCover |= cover.has_value();
        }
    });
    ASSERT_TRUE(cover.has_value());
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(gameOverParts.empty());
    EXPECT_FALSE(gameOverDrawnOverTheCover);
    for (const engine::UiRect& part : gameOverParts) {
        // Both are upright rectangles, so a part whose min and max corners lie inside the cover
        // lies inside it entirely.
        EXPECT_TRUE(cover->Contains(part.min) && cover->Contains(part.max))
            << "a game-over part at (" << part.min.x << ", " << part.min.y << ")-(" << part.max.x
            << ", " << part.max.y << ") sticks out of the new-best panel";
    }

    const auto* panel = overFrame->GetComponent<engine::Image>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->enabled);
    ASSERT_TRUE(panel->sprite);
    // What shows through depends on the tint as well as on the sprite, so the tint's alpha and the
    // alpha of a pixel in the panel's body are both checked.
    EXPECT_EQ(panel->color.a, 1);
    const std::vector<std::uint32_t>& pixels = panel->sprite->Pixels();
    // Index of the centre pixel, row by row: a sprite 100 wide and 60 high gives 30 * 100 + 50 =
    // 3050. The cast comes before the multiplication, so the product is worked out in size_t.
    const std::size_t middle =
        static_cast<std::size_t>(panel->sprite->height / 2) * panel->sprite->width +
        panel->sprite->width / 2;
    ASSERT_LT(middle, pixels.size());
    // Alpha sits in the top byte of the packed colour, so shifting right by 24 leaves it alone,
    // and 0xFF is fully opaque.
    EXPECT_EQ(pixels[middle] >> 24, 0xFFu) << "the panel's body is opaque";
}

TEST_F(PopupsTest, NewBestScreenSharesAScreenshotRequest) {
    Start();
    highScore().SetActive(true, 500);
    // The share button starts at scale 0 and is full size about 3 s after opening, 2 s for the
    // words and 1 s for itself, so an earlier tap could miss it.
    Seconds(3.2);
    Tap(*highScore().buttonShare);
    ASSERT_EQ(engine::DefaultFakeSdks().share.shared.size(), 1u);
    EXPECT_EQ(engine::DefaultFakeSdks().share.shared[0].text, Data::LINK_SHARE());
}

TEST_F(PopupsTest, HomeFadesToBlackAndLoadsTheMenu) {
    bool menuBuilt = false;
    // Stands in for the real menu and only records that it was built. The flag is captured by
    // reference, so it has to live until the scene has loaded.
    engine::Engine::Get().RegisterScene("Menu", [&] { menuBuilt = true; });
    Start();
    ReachDeadEnd(120);
    manager().ReviveCount = 0;
    SaveMe::instance->Show();
    Seconds(kGameOverShown + kPulse);
    SitThroughInterstitial();
    engine::Image& fade = *manager().blackOut;

    // Looked up under the game-over frame, because the settings popup has a button of the same
    // name.
    Tap(gameOver().frame->transform().Find("HomeButton")->gameObject());
    EXPECT_TRUE(fade.gameObject().activeSelf());
    Seconds(0.3);
    // The fade is caught part of the way at 0.3 s, and the menu must not be built yet. By 0.6 s it
    // has to be loaded.
    EXPECT_GT(fade.color.a, 0);
    EXPECT_LT(fade.color.a, 1);
    EXPECT_FALSE(menuBuilt);
    EXPECT_FALSE(highScore().frame->activeSelf());  // its opening was stopped with the rest

    Seconds(0.3);
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_FALSE(
        Utilities::PlayerPrefs::HasKey(session->KEY_GAME_DATA));  // the ended game stays gone
}

TEST_F(PopupsTest, HomeWithoutAMenuSceneStaysInTheGame) {
    Start();
    // Called directly, without opening the screen first. This test registers no scene named Menu,
    // so there is nothing to load and the current scene has to stay active.
    gameOver().HomeButton();
    Seconds(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Popups");
}

TEST_F(PopupsTest, GameOverRankShareAndRateButtons) {
    Start();
    // Set by hand because the leaderboard notes the popup it was opened from in idPopupPre, and
    // Hide puts that one back.
    session->idPopup = Data::POPUP_GAME_OVER;
    gameOver().SetActive(true, false);
    Seconds(kPulse);
    engine::Transform& frame = gameOver().frame->transform();

    Tap(frame.Find("RankButton")->gameObject());
    EXPECT_EQ(session->idPopup, Data::POPUP_LEADERBOARD);
    EXPECT_EQ(LeaderBoard::instance->idPopupPre, Data::POPUP_GAME_OVER);
    LeaderBoard::instance->Hide();
    Seconds(kPulse);
    EXPECT_EQ(session->idPopup, Data::POPUP_GAME_OVER);

    Tap(frame.Find("ShareButton")->gameObject());
    ASSERT_EQ(engine::DefaultFakeSdks().share.shared.size(), 1u);
    EXPECT_EQ(engine::DefaultFakeSdks().share.shared[0].imagePath, "");

    Seconds(kPulse);
    Tap(frame.Find("RateButton")->gameObject());
    ASSERT_EQ(backend().platform().OpenedUrls().size(), 1u);
    EXPECT_EQ(backend().platform().OpenedUrls()[0], Data::LINK_RATE());
}

TEST_F(PopupsTest, ReplayClosesTheGameOverScreenAndStartsANewGame) {
    Start();
    ReachDeadEnd(300);
    manager().ReviveCount = 0;
    SaveMe::instance->Show();
    Seconds(kGameOverShown);
    SitThroughInterstitial();

    Tap(Find("ReSetButton"));  // before the new-best screen has opened
    Seconds(kPulse);

    EXPECT_FALSE(gameOver().frame->activeSelf());
    EXPECT_FALSE(gameOver().imageShadow->enabled);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(session->isGameOver);
    EXPECT_FALSE(session->isPauseGame);
    EXPECT_EQ(manager().score, 0);
    EXPECT_EQ(GamePlayUI::instance->txtScore->text, "0");
    EXPECT_EQ(GamePlayUI::instance->txtBest->text, "300");  // stored when the game ended

    // Waits past the 2.5 s after which the new-best screen would have opened, to show that the
    // replay cancelled it and did not merely come before it.
    Seconds(3);
    EXPECT_FALSE(highScore().frame->activeSelf());  // not over the new game
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
}

// ---- The revive offer ----

TEST_F(PopupsTest, OfferOpensWithSevenSecondsAndTheRevivesLeft) {
    Start();
    ReachDeadEnd(120);
    SaveMe& offer = *SaveMe::instance;

    offer.Show();
    Frames(1);

    EXPECT_TRUE(offer.Frame->gameObject().activeSelf());
    EXPECT_TRUE(offer.imageShadow->enabled);
    EXPECT_EQ(session->idPopup, Data::POPUP_REVIVE);
    EXPECT_EQ(offer.DaoJiShiText->text, "7");
    // The 2 comes from ReachDeadEnd; the number is the revives left before this one is used.
    EXPECT_EQ(offer.CountText->text, "Remaining times:2");
    EXPECT_FALSE(manager().isCanClickHongBao);
    EXPECT_FALSE(session->isGameOver);
}

TEST_F(PopupsTest, CountdownShowsZeroOnlyAtTheEndAndDeclinesExactlyOnce) {
    Start();
    ReachDeadEnd(120);
    SaveMe& offer = *SaveMe::instance;
    // Kept so that the end can be counted: a late decline that ended the game a second time would
    // raise the total by two.
    const int gamesBefore = manager().GameTotalNumber;
    offer.Show();

    Seconds(0.5);
    // The label rounds the time left up. At 0.5 s in, 6.5 s are left and it shows 7; at 6.9 s in,
    // 0.1 s is left and it still shows 1. So 0 appears only when the time is up.
    EXPECT_EQ(offer.DaoJiShiText->text, "7");
    Seconds(6.4);  // 6.9 s in
    EXPECT_EQ(offer.DaoJiShiText->text, "1");
    EXPECT_LT(offer.countDownSlider->value(), 1);
    EXPECT_FALSE(session->isGameOver);

    Seconds(0.2);  // past the seven seconds
    EXPECT_EQ(offer.DaoJiShiText->text, "0");
    EXPECT_FLOAT_EQ(offer.countDownSlider->value(), 1);
    EXPECT_TRUE(offer.isClickNoThank);
    EXPECT_TRUE(session->isGameOver);
    EXPECT_EQ(manager().ReviveCount, 3);

    // The decline button and the back key, too late, change nothing.
    Tap(Find("ButtonNoThank"));
    backend().PressKey(engine::KeyCode::Escape);
    Seconds(kGameOverShown);
    EXPECT_EQ(manager().GameTotalNumber, gamesBefore + 1);
    EXPECT_TRUE(gameOver().frame->activeSelf());
    SitThroughInterstitial();  // one interstitial, after its pre-roll
    EXPECT_EQ(CallsOf("ShowInterstitial"), 1);
}

TEST_F(PopupsTest, CountdownRunsInRealTimeWhileTheGameIsStopped) {
    Start();
    ReachDeadEnd(120);
    engine::Time::SetTimeScale(0);  // as while an advert shows
    SaveMe::instance->Show();
    // With the time scale at 0 a countdown on game time would not move at all, so only one on real
    // time can have ended the game after 7.2 s.
    Seconds(7.2);
    // The time scale belongs to the whole engine, so it goes back to 1 as soon as the wait is
    // over.
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(session->isGameOver);
}

TEST_F(PopupsTest, DeclineButtonForfeitsTheEnvelopeAndEndsTheGame) {
    Start();
    ReachDeadEnd(120);
    SaveMe::instance->Show();
    Seconds(kPulse);

    Tap(Find("ButtonNoThank"));

    // The game ends with the tap itself. Only the offer's frame and shadow stay on for the closing
    // pulse, which is why they are checked after a wait.
    EXPECT_TRUE(session->isGameOver);
    EXPECT_TRUE(manager().isSaveMe);
    EXPECT_FALSE(manager().isHaveNotOpen);
    EXPECT_FALSE(manager().isHaveRedEnvelope);
    EXPECT_FALSE(manager().RedenvelopeIcon->activeSelf());
    EXPECT_EQ(manager().ChangeCount, 3);
    EXPECT_EQ(manager().ReviveCount, 3);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    Seconds(kPulse);
    EXPECT_FALSE(SaveMe::instance->Frame->gameObject().activeSelf());
    EXPECT_FALSE(SaveMe::instance->imageShadow->enabled);
    Seconds(kGameOverShown);
    EXPECT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
}

// No video can load: the clock stands while the loading notice shows, then the offer counts on
// from where it stood and runs out as any offer does.
TEST_F(PopupsTest, WithoutAVideoTheOfferWaitsOutTheLoadingNoticeThenCountsOn) {
    AskForAReviveWithNoVideoToShow();
    const engine::Ref<engine::GameObject> notice = ADMgr::instance->loadadsPanel;
    ASSERT_TRUE(notice && notice->activeSelf());
    // REVIVE was tapped 2.5 s in, so about 4.5 s are left and the label shows 5. This wait stops
    // 0.2 s before the notice goes away.
    Seconds(ADMgr::kLoadingNoticeSeconds - 0.2);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(SaveMe::instance->DaoJiShiText->text, "5") << "the clock stands meanwhile";

    // The first 0.2 s uses up the notice and the remaining second runs on the offer's clock: 4.5 -
    // 1 = 3.5 s, shown as 4. The 3.6 s wait further down then just passes the end.
    Seconds(1.2);  // the notice has gone; about 3.5 s are left
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(SaveMe::instance->DaoJiShiText->text, "4");
    EXPECT_EQ(session->idPopup, Data::POPUP_REVIVE);
    EXPECT_FALSE(session->isGameOver);
    // A starting count, so that only requests made after the notice are compared at the end of the
    // test.
    const int interstitialsAsked = CallsOf("ShowInterstitial");

    Seconds(3.6);
    EXPECT_TRUE(session->isGameOver) << "the offer ran out";
    EXPECT_EQ(manager().ReviveCount, 3) << "declined: refilled for the next game";
    Seconds(kGameOverShown);
    EXPECT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
    EXPECT_TRUE(gameOver().frame->activeSelf());
    SitThroughInterstitial();
    // Leaves time for a second ending to show itself, since it would ask for another interstitial.
    Seconds(10);
    EXPECT_EQ(CallsOf("ShowInterstitial"), interstitialsAsked + 1) << "the game ended once";
}

TEST_F(PopupsTest, WhileTheLoadingNoticeShowsTheBackKeyStillDeclines) {
    AskForAReviveWithNoVideoToShow();
    Seconds(1);
    backend().PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(session->isGameOver);
    // Waits until the notice would have closed and let the clock run on. The decline has to hold,
    // with no offer coming back.
    Seconds(ADMgr::kLoadingNoticeSeconds);  // the notice's end does not start a declined clock
    EXPECT_TRUE(session->isGameOver);
    EXPECT_NE(session->idPopup, Data::POPUP_REVIVE);
}

TEST_F(PopupsTest, ThreeRevivesThenTheFourthDeadEndEndsWithoutAnOffer) {
    Start();
    ReachDeadEnd(120);
    // Replaces the 2 set by ReachDeadEnd, so that the full allowance is used up in the loop.
    manager().ReviveCount = 3;
    ads().videoReady = true;
    // left is the count expected after each revive, so the passes check 2, 1 and 0. The offer
    // shown after the loop then finds none left.
    for (int left = 2; left >= 0; --left) {
        SaveMe::instance->Show();
        Seconds(1);
        Tap(Find("ButtonOK"));
        ads().FinishVideo(true);
        Seconds(kPulse);
        EXPECT_EQ(manager().ReviveCount, left);
        EXPECT_EQ(SaveMe::instance->CountText->text, "Remaining times:" + std::to_string(left));
        EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
        EXPECT_FALSE(SaveMe::instance->Frame->gameObject().activeSelf());
        EXPECT_TRUE(manager().isCanClickHongBao);
        EXPECT_FALSE(session->isGameOver);
        // Longer than the seven seconds of the offer, so a countdown still running behind the
        // closed popup would end the game here.
        Seconds(8);  // a paid revive never runs out later
        EXPECT_FALSE(session->isGameOver);
    }

    SaveMe::instance->Show();
    EXPECT_TRUE(session->isGameOver);
    EXPECT_NE(session->idPopup, Data::POPUP_REVIVE);
    EXPECT_EQ(manager().ReviveCount, 3);  // refilled for the next game
}

struct TitleCase {
    int variant;
    const char* title;
};

// GoogleTest finds this overload through the namespace of TitleCase and uses it to describe the
// parameter in its output, where it would otherwise print the raw bytes of the struct.
void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << "variant " << c.variant;
}

// Takes Start and the helpers from PopupsTest and adds only GetParam, so each variant boots its
// own scene.
class GameOverTitleTest : public PopupsTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(GameOverTitleTest, FollowsTheVariant) {
    Start(GetParam().variant);
    // Cleared first, so that finding it true afterwards shows that opening the game-over screen
    // set it.
    session->isShowInterstitial = false;
    gameOver().SetActive(true, false);
    EXPECT_EQ(gameOver().title->sprite, engine::Resources::GetSprite(GetParam().title));
    EXPECT_TRUE(session->isShowInterstitial);
}

// The name function builds each test's suffix from the variant number. GoogleTest needs these
// suffixes to be unique and made of letters, digits or underscores, so a new case needs a variant
// not yet listed.
INSTANTIATE_TEST_SUITE_P(
    Variants, GameOverTitleTest,
    ::testing::Values(TitleCase{Data::VARIANT_CLASSIC_8, SpriteNames::TITLE_8X8},
                      TitleCase{Data::VARIANT_TIMED, SpriteNames::TITLE_TIMED},
                      TitleCase{Data::VARIANT_CLASSIC_10, SpriteNames::TITLE_CLASSIC},
                      TitleCase{Data::VARIANT_BOMBS, SpriteNames::TITLE_BOMBS}),
    [](const auto& info) { return "Variant" + std::to_string(info.param.variant); });

}  // namespace
