// The menu scene: the entry animation, the variant buttons (ignored until the animation is
// over, and only one game starts), the layout before the tutorial, and the back key.
#include <gtest/gtest.h>

#include <string>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "infra/PlayerPrefs.h"
#include "scenes/Scenes.h"
#include "screens/Menu.h"
#include "screens/Setting.h"
#include "tests/support/Harness.h"
#include "tests/support/UiTap.h"

namespace {

// Boots the menu scene, drives it with taps, key presses and simulated seconds, and reads the
// outcome from the session, the menu's components and the platform object that records quit
// requests and opened pages. The play scene is swapped for a counter, so a started game shows up
// without a board being built. Each test stores the tutorial step before booting, because the
// layout depends on it. Nearly all then wait for the entry animation to end, since a variant
// button tapped earlier is dropped.
constexpr double kEntryOver = 2.0;  // the last element grows in at 1.4 s + 0.3 s

class MenuTest : public tessera::test::GameTest {
protected:
    // RegisterScenes has to come first: it also registers a "GamePlay" scene, and the counter
    // below must be the registration that holds when the menu loads that name.
    MenuTest() {
        RegisterScenes(session);
        // The play scene as a counter: how many games the menu started.
        engine::Engine::Get().RegisterScene("GamePlay", [this] { ++gamesStarted; });
    }

    // The step is stored before Boot so that the menu finds it when the scene comes up. The tests
    // use 3 for the full set of buttons and 0 for the layout before the tutorial.
    void BootMenu(int tutorialStep) {
        Utilities::PlayerPrefs::SetInt(Data::KEY_HELP, tutorialStep);
        Utilities::PlayerPrefs::Flush();
        Boot("Menu");
    }
    // Looked up again on each call and not checked for null, so call it only while the menu scene
    // is loaded.
    Menu& menu() { return *engine::GameObject::Find("Canvas")->GetComponent<Menu>(); }
    static engine::GameObject& Find(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void Tap(const std::string& name) { tessera::test::TapUi(backend(), Find(name)); }
    static std::string ActiveScene() { return engine::SceneManager::ActiveSceneName(); }

    int gamesStarted = 0;
};

TEST_F(MenuTest, AVariantButtonDuringTheEntryAnimationDoesNothing) {
    BootMenu(3);
    Seconds(1.4);  // button1010 has grown in; the small buttons have not
    ASSERT_FALSE(menu().isEndEffect);
    Tap("button1010");
    // 5.4 s after boot in all. A choice takes about 2.3 s to load its game, so a tap that had only
    // been postponed would show up here as a started game.
    Seconds(4);
    EXPECT_EQ(gamesStarted, 0);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_TRUE(menu().isEndEffect);
}

TEST_F(MenuTest, AfterTheEntryAnimationExactlyOneGameStarts) {
    BootMenu(3);
    Seconds(kEntryOver);
    ASSERT_TRUE(menu().isEndEffect);
    Tap("buttonBomb");
    Tap("button88");  // while the first choice is leaving: ignored
    // The second tap would have set VARIANT_CLASSIC_8. The board size cannot tell the two choices
    // apart, as both play on 8 cells, so the variant is the check that counts.
    EXPECT_EQ(session->idTypeGame, Data::VARIANT_BOMBS);
    EXPECT_EQ(session->MATRIX_N, 8);
    // The exit animation 0.4 s after the choice, the fade to black 1.4 s after that, then
    // 0.5 s later the load.
    Seconds(1.9);
    // 1.9 s after the choice: the fade began at 0.4 + 1.4 = 1.8 s and the load is due at 2.3 s, so
    // the black picture is active but no game has started.
    EXPECT_EQ(gamesStarted, 0);
    EXPECT_TRUE(menu().blackIn->gameObject().activeSelf());
    // 2.5 s after the choice, just past the load at 2.3 s.
    Seconds(0.6);
    EXPECT_EQ(gamesStarted, 1);
    EXPECT_EQ(ActiveScene(), "GamePlay");
    EXPECT_EQ(session->idTypeGame, Data::VARIANT_BOMBS);
}

// The name serves both to find the button and as the suffix of the test's name, so it must be
// unique and made of characters GoogleTest accepts there.
struct VariantButton {
    const char* name;
    int variant;
};

class MenuVariantTest : public MenuTest, public ::testing::WithParamInterface<VariantButton> {};

TEST_P(MenuVariantTest, EachButtonStartsItsOwnVariant) {
    BootMenu(3);
    Seconds(kEntryOver);
    Tap(GetParam().name);
    // Longer than the 2.3 s from choice to load.
    Seconds(3);
    EXPECT_EQ(gamesStarted, 1);
    EXPECT_EQ(session->idTypeGame, GetParam().variant);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuVariantTest,
                         ::testing::Values(VariantButton{"button1010", Data::VARIANT_CLASSIC_10},
                                           VariantButton{"button88", Data::VARIANT_CLASSIC_8},
                                           VariantButton{"buttonRotate", Data::VARIANT_TIMED},
                                           VariantButton{"buttonBomb", Data::VARIANT_BOMBS}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, BeforeTheTutorialOnlyTheEightByEightButtonShowsInItsPlace) {
    BootMenu(0);
    Seconds(kEntryOver);
    EXPECT_FALSE(menu().button1010->gameObject().activeSelf());
    EXPECT_FALSE(menu().buttonRotate->gameObject().activeSelf());
    EXPECT_FALSE(menu().buttonBomb->gameObject().activeSelf());
    EXPECT_TRUE(menu().button88->gameObject().activeSelf());
    EXPECT_EQ(menu().button88->anchoredPosition, (engine::Vec2{0, 290}));
    Tap("button88");
    Seconds(3);
    EXPECT_EQ(gamesStarted, 1);
    EXPECT_EQ(session->idTypeGame, Data::VARIANT_CLASSIC_8);
}

TEST_F(MenuTest, TheEntryAnimationBringsTheTablesToTheirPlaces) {
    BootMenu(3);
    Seconds(kEntryOver);
    EXPECT_NEAR(menu().top->anchoredPosition.y, -160, 1e-3);
    EXPECT_NEAR(menu().bottom->anchoredPosition.y, 0, 1e-3);
    EXPECT_NEAR(menu().character->anchoredPosition.y, 0, 1e-3);
    EXPECT_NEAR(menu().buttonRotate->anchoredPosition.x, 155, 1e-3);
    EXPECT_NEAR(menu().buttonBomb->anchoredPosition.x, -155, 1e-3);
    // These elements grow in by scale instead of sliding, so a scale of 1 means they have arrived.
    for (const char* name : {"title", "button1010", "button88", "buttonRank", "buttonSetting"}) {
        EXPECT_NEAR(Find(name).transform().localScale.x, 1, 1e-3) << name;
    }
}

TEST_F(MenuTest, BackKeyWithNoPopupQuitsTheApplication) {
    BootMenu(3);
    Seconds(kEntryOver);
    backend().PressKey(engine::KeyCode::Escape);
    // The key press is only queued input until a frame runs and the menu can react to it.
    Frames(1);
    EXPECT_TRUE(backend().platform().QuitRequested());
}

TEST_F(MenuTest, BackKeyClosesTheSettingsPopupInsteadOfQuitting) {
    BootMenu(3);
    Seconds(kEntryOver);
    Tap("buttonSetting");
    EXPECT_EQ(session->idPopup, Data::POPUP_SETTINGS);
    ASSERT_TRUE(Setting::instance->frame->activeSelf());
    Seconds(0.5);
    backend().PressKey(engine::KeyCode::Escape);
    Frames(1);
    Seconds(0.5);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(Setting::instance->frame->activeSelf());
    EXPECT_FALSE(backend().platform().QuitRequested());
}

TEST_F(MenuTest, BackKeyWithTheUnusedPopupIdSixDoesNothing) {
    BootMenu(3);
    Seconds(kEntryOver);
    // Set by hand, with no popup on screen. The back key must neither quit, as it does with no
    // popup, nor reset the id, as it does when it closes the settings.
    session->idPopup = Data::POPUP_UNUSED_6;
    backend().PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(backend().platform().QuitRequested());
    EXPECT_EQ(session->idPopup, Data::POPUP_UNUSED_6);
}

TEST_F(MenuTest, RateOpensTheStorePage) {
    BootMenu(3);
    Seconds(kEntryOver);
    Tap("buttonRate");
    // Fatal on purpose: back() on an empty list is undefined behaviour.
    ASSERT_FALSE(backend().platform().OpenedUrls().empty());
    EXPECT_EQ(backend().platform().OpenedUrls().back(), Data::LINK_RATE());
}

}  // namespace
