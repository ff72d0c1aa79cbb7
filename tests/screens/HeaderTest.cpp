// The in-game header and the popups that need no play controller: settings, item tip and the
// leaderboard's states, driven by taps on the play scene's UI.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "infra/AudioSwitches.h"
#include "infra/PlayerPrefs.h"
#include "scenes/Assets.h"
#include "scenes/GamePlayUi.h"
#include "scenes/art/SpriteNames.h"
#include "screens/GamePlayUI.h"
#include "screens/LeaderBoard.h"
#include "screens/Setting.h"
#include "screens/TipController.h"
#include "tests/support/Harness.h"
#include "tests/support/UiTap.h"

namespace {

using Utilities::PlayerPrefs;

// Exercises the header, the settings and tip popups and the leaderboard's local states on a scene
// that holds the UI without a play controller. BootUi puts the variant into the shared session and
// builds the UI, after which the tests call a screen's methods or tap its buttons and compare the
// widgets with the session's idPopup, isPauseGame and isPlayEffect. Popups open and close with a
// pulse, so the tests let kPulse seconds pass before a tap or a check that depends on the pulse
// having ended. What should survive a restart is checked after ReloadStore, which makes the next
// read come from the file.
constexpr double kPulse = 0.5;  // a popup pulse takes 0.4 s

class HeaderTest : public tessera::test::GameTest {
protected:
    // Boots a scene holding only the play scene's UI, in `variant`.
    void BootUi(int variant = Data::VARIANT_CLASSIC_8) {
        GenerateAssetsOnce();
        // The variant has to be in the session before the UI is built: TipTest finds the tip's
        // icon and caption already matching it right after the boot.
        session->idTypeGame = variant;
        session->Init();
        engine::Engine::Get().RegisterScene("UiOnly", [this] { BuildGamePlayUi(session); });
        Boot("UiOnly");
    }

    static engine::GameObject& Find(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Goes through the backend's input instead of calling the handler, so a button that ignores
    // presses ignores this one too.
    void Tap(engine::GameObject& element) { tessera::test::TapUi(backend(), element); }

    // Reads the store back from its file, as the next start of the game would.
    static void ReloadStore() { PlayerPrefs::Unload(); }

    // The accessors dereference the screens' static instances, so they can be used only after
    // BootUi has built the scene.
    GamePlayUI& header() { return *GamePlayUI::instance; }
    Setting& setting() { return *Setting::instance; }
    TipController& tip() { return *TipController::instance; }
    LeaderBoard& leaderBoard() { return *LeaderBoard::instance; }
};

TEST_F(HeaderTest, ShowsScoreAndBestAsPlainDigits) {
    BootUi();
    header().SetScore(1234567);
    header().SetBest(98765);
    EXPECT_EQ(header().txtScore->text, "1234567");
    EXPECT_EQ(header().txtBest->text, "98765");
    // The score is also available as a number, not only as the label's text.
    EXPECT_EQ(header().Score(), 1234567);
}

TEST_F(HeaderTest, NewGameShowsZeroAndTheStoredBestOfTheVariant) {
    PlayerPrefs::SetInt("BEST0808", 4321);  // the 8 x 8 variant's best
    PlayerPrefs::SetInt("BEST", 99);        // another variant's best
    PlayerPrefs::Flush();
    BootUi(Data::VARIANT_CLASSIC_8);
    // Values left over from a running game. ResetScore has to replace both, the best with the
    // stored 4321 and not with 0, the old 300 or the other variant's 99.
    header().SetScore(250);
    header().SetBest(300);

    header().ResetScore();

    EXPECT_EQ(header().txtScore->text, "0");
    EXPECT_EQ(header().txtBest->text, "4321");
    EXPECT_EQ(header().bestScore, 4321);
}

TEST_F(HeaderTest, NewGameWithoutStoredBestShowsZero) {
    BootUi();
    // With nothing in the store, the 70 on display must not survive as the best of the new game.
    header().SetBest(70);
    header().ResetScore();
    EXPECT_EQ(header().txtBest->text, "0");
}

TEST_F(HeaderTest, SettingClickOpensThePausedSettingsPopup) {
    BootUi();
    header().SettingClick();
    Frames(1);

    EXPECT_TRUE(setting().frame->activeSelf());
    EXPECT_TRUE(setting().blackImage->enabled);
    EXPECT_EQ(session->idPopup, Data::POPUP_SETTINGS);
    EXPECT_TRUE(session->isPauseGame);
    EXPECT_TRUE(session->isPlayEffect);

    // Lets the opening pulse finish before the button is tapped.
    Seconds(kPulse);
    Tap(Find("ResumeButton"));
    // The closing pulse needs its 0.4 s before the frame and the flags are checked.
    Seconds(kPulse);
    EXPECT_FALSE(setting().frame->activeSelf());
    EXPECT_FALSE(setting().blackImage->enabled);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(session->isPauseGame);
    EXPECT_FALSE(session->isPlayEffect);
}

struct BusyCase {
    // Serves both as the printed value and as the test's name suffix, so it may hold only letters,
    // digits and underscores.
    const char* name;
    bool isPauseGame, isPlayEffect;
};

void PrintTo(const BusyCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingClickRefusedTest : public HeaderTest,
                                public ::testing::WithParamInterface<BusyCase> {};

TEST_P(SettingClickRefusedTest, WhilePausedOrAnEffectPlays) {
    BootUi();
    session->isPauseGame = GetParam().isPauseGame;
    session->isPlayEffect = GetParam().isPlayEffect;
    // A popup id that SettingClick would overwrite with POPUP_SETTINGS if it went ahead, so
    // finding it unchanged shows that the click was refused.
    session->idPopup = Data::POPUP_REVIVE;

    header().SettingClick();
    // Leaves time for an opening pulse, so a popup that appeared late would be noticed as well.
    Seconds(kPulse);

    EXPECT_FALSE(setting().frame->activeSelf());
    EXPECT_EQ(session->idPopup, Data::POPUP_REVIVE);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingClickRefusedTest,
                         ::testing::Values(BusyCase{"Paused", true, false},
                                           BusyCase{"Effect", false, true},
                                           BusyCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderTest, ResumeWhileClosedKeepsThePanelHidden) {
    BootUi();
    session->idPopup =
        Data::POPUP_SETTINGS;  // as written before the timed red-envelope popup opens
    session->isPauseGame = true;
    // Called directly, since the panel is closed. The popup id and the pause must be released
    // although there is no open panel to close.
    setting().ResumeButton();
    Seconds(kPulse);
    EXPECT_FALSE(setting().frame->activeSelf());
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(session->isPauseGame);
}

TEST_F(HeaderTest, SoundButtonTogglesAndStoresTheSwitch) {
    // Set before the boot so that the popup starts with sound on and its off icon hidden.
    AudioSwitches::isSound = 1;
    BootUi();
    header().SettingClick();
    Seconds(kPulse);
    EXPECT_FALSE(setting().sprSoundOff->enabled);

    Tap(Find("SoundButton"));
    EXPECT_EQ(AudioSwitches::isSound, 0);
    EXPECT_TRUE(setting().sprSoundOff->enabled);
    // Drops the store held in memory, so a switch that was changed but not written to the file
    // would fail the next check.
    ReloadStore();
    EXPECT_EQ(PlayerPrefs::GetInt(Data::KEY_SOUND), 0);

    Seconds(kPulse);  // a press during the button's pulse is ignored
    Tap(Find("SoundButton"));
    EXPECT_EQ(AudioSwitches::isSound, 1);
    EXPECT_FALSE(setting().sprSoundOff->enabled);
    ReloadStore();
    EXPECT_EQ(PlayerPrefs::GetInt(Data::KEY_SOUND), 1);
}

TEST_F(HeaderTest, AnySoundValueOtherThanZeroTurnsSoundOff) {
    // Separates "nonzero becomes 0" from arithmetic toggles: 1 - 5 would give -4.
    AudioSwitches::isSound = 5;
    BootUi();
    setting().SoundButton();
    EXPECT_EQ(AudioSwitches::isSound, 0);
}

TEST_F(HeaderTest, MusicButtonStoresTheSwitch) {
    AudioSwitches::isMusic = 1;
    BootUi();
    // The handler is called without opening the popup, so the switch, the icon and the store must
    // change even while the panel is hidden.
    setting().MusicButton();
    EXPECT_EQ(AudioSwitches::isMusic, 0);
    EXPECT_TRUE(setting().sprMusicOff->enabled);
    ReloadStore();
    EXPECT_EQ(PlayerPrefs::GetInt(Data::KEY_MUSIC), 0);
}

// The popup's links to the outside, tapped with the popup open and no game behind it (as in the
// menu scene).
struct LinkCase {
    const char* button;
    // A function pointer, so the address is asked for when the test runs and not while the list of
    // cases is built. Null means that no page may open.
    std::string (*url)();  // the page it opens, if any
    // Compared in every case, so a button that opens a page must not quit the game as well.
    bool quits;
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.button;
}

class SettingLinkTest : public HeaderTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SettingLinkTest, OpensItsPageOrQuits) {
    BootUi();
    session->idPopup = Data::POPUP_SETTINGS;
    // Opens the panel without SettingClick, so the game is not paused through the header.
    setting().SetActive(true);
    Seconds(kPulse);

    Tap(Find(GetParam().button));

    const std::vector<std::string>& opened = backend().platform().OpenedUrls();
    if (GetParam().url) {
        // Fatal, because the next line indexes the first entry.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], GetParam().url());
    } else {
        EXPECT_TRUE(opened.empty());
    }
    EXPECT_EQ(backend().platform().QuitRequested(), GetParam().quits);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SettingLinkTest,
                         ::testing::Values(LinkCase{"RateButton", &Data::LINK_RATE, false},
                                           LinkCase{"Policy", &Data::LINK_POLICY, false},
                                           LinkCase{"ExitButton", nullptr, true},
                                           LinkCase{"HomeButton", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(HeaderTest, RankButtonOpensTheLeaderBoardLoadingAndItsCloseReturnsToSettings) {
    BootUi();
    session->idPopup = Data::POPUP_SETTINGS;
    setting().SetActive(true);
    Seconds(kPulse);

    Tap(Find("RankButton"));
    // Checked right after the tap: the popup id, the loading sign and the shadow are expected
    // before any answer could fill the board.
    EXPECT_EQ(session->idPopup, Data::POPUP_LEADERBOARD);
    EXPECT_TRUE(leaderBoard().loadingObject->activeSelf());
    EXPECT_TRUE(leaderBoard().imageShadow->enabled);

    // Closes the leaderboard while it still shows its loading sign, which has to go too. The popup
    // id returns to the one the board was opened from.
    leaderBoard().Hide();
    Seconds(kPulse);
    EXPECT_EQ(session->idPopup, Data::POPUP_SETTINGS);
    EXPECT_FALSE(leaderBoard().loadingObject->activeSelf());
    EXPECT_TRUE(setting().frame->activeSelf());
}

struct TipCase {
    int variant;
    const char* icon;
    const char* caption;
    // Held by address, so the key's text is read when the test runs and not when the case is
    // built.
    const std::string* key;
    // Pointer to the session's flag for this tip, which lets one test body check a different
    // member in each case.
    bool GameSession::*flag;
};

void PrintTo(const TipCase& c, std::ostream* out) {
    *out << "variant " << c.variant;
}

class TipTest : public HeaderTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipTest, OpeningStoresTheTipAsSeenAndOkClosesIt) {
    const TipCase& c = GetParam();
    BootUi(c.variant);
    // Both sprites are compared before the tip opens, so they come from building the UI for the
    // variant.
    EXPECT_EQ(tip().icon->sprite, engine::Resources::GetSprite(c.icon));
    EXPECT_EQ(tip().txt->sprite, engine::Resources::GetSprite(c.caption));

    tip().SetActive(true);
    EXPECT_EQ(session->idPopup, Data::POPUP_ITEM_TIP);
    EXPECT_TRUE((*session).*c.flag);
    ReloadStore();  // seen already, even if the player quits with the tip open
    EXPECT_TRUE(PlayerPrefs::GetBool(*c.key));

    Seconds(kPulse);
    Tap(Find("OkButton"));
    EXPECT_EQ(session->idPopup, Data::POPUP_ITEM_TIP);  // until the closing pulse ends
    Seconds(kPulse);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(tip().frame->activeSelf());
    EXPECT_FALSE(tip().blackImage->enabled);
}

// Only variants whose tip has a seen flag are listed. The classic game, which stores none, has its
// own test below.
INSTANTIATE_TEST_SUITE_P(
    Variants, TipTest,
    ::testing::Values(TipCase{Data::VARIANT_TIMED, SpriteNames::ADD_TIME,
                              SpriteNames::TIP_TIME_TEXT, &Data::KEY_TIP_TIME,
                              &GameSession::isTipTime},
                      TipCase{Data::VARIANT_BOMBS, SpriteNames::BOMB, SpriteNames::TIP_BOMB_TEXT,
                              &Data::KEY_TIP_BOOMB, &GameSession::isTipBoomb}),
    [](const auto& info) { return "Variant" + std::to_string(info.param.variant); });

TEST_F(HeaderTest, TipInAClassicGameStoresNoFlag) {
    BootUi(Data::VARIANT_CLASSIC_10);
    tip().SetActive(true);
    ReloadStore();
    // Asks whether the key exists instead of reading its value, so that even a stored false would
    // be noticed.
    EXPECT_FALSE(PlayerPrefs::HasKey(Data::KEY_TIP_TIME));
    EXPECT_FALSE(PlayerPrefs::HasKey(Data::KEY_TIP_BOOMB));
    EXPECT_FALSE(session->isTipTime || session->isTipBoomb);
}

TEST_F(HeaderTest, LeaderBoardRenameFieldOpensWithTheNameAndClosesBackToTheBoard) {
    BootUi();
    // Set after the UI is built, so the field must take the name when renaming starts and not when
    // the scene loads.
    session->namePlayer = "Player123";
    leaderBoard().SetActiveRename(true);
    Frames(1);
    EXPECT_EQ(session->idPopup, Data::POPUP_LEADERBOARD_RENAME);
    EXPECT_EQ(leaderBoard().inputField->text(), "Player123");
    EXPECT_TRUE(leaderBoard().inputField->gameObject().activeSelf());
    EXPECT_TRUE(leaderBoard().okRename->gameObject().activeSelf());
    // The rename button and the input field with its OK button take turns: while one side is
    // visible the other is hidden.
    EXPECT_FALSE(leaderBoard().renameButton->activeSelf());

    leaderBoard().SetActiveRename(false);
    // Leaving the rename field changes the popup id at once, with no pulse to wait for.
    EXPECT_EQ(session->idPopup, Data::POPUP_LEADERBOARD);
    EXPECT_FALSE(leaderBoard().inputField->gameObject().activeSelf());
    EXPECT_TRUE(leaderBoard().renameButton->activeSelf());
}

TEST_F(HeaderTest, LeaderBoardNoticeAndHideRestoreThePopupBelow) {
    BootUi();
    leaderBoard().idPopupPre = Data::POPUP_GAME_OVER;  // opened from the game-over screen
    leaderBoard().SetActiveNoti(true);
    EXPECT_EQ(session->idPopup, Data::POPUP_LEADERBOARD_NOTICE);
    EXPECT_TRUE(leaderBoard().noti->activeSelf());
    Seconds(kPulse);
    // The tip popup has an OkButton too, so the search starts below the notice instead of going
    // through the whole scene.
    Tap(Find("noti").transform().Find("OkButton")->gameObject());
    // The notice gives the popup id back as soon as OK is tapped and hides its panel only after
    // the pulse, while the item tip holds its id until the pulse has ended.
    EXPECT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
    Seconds(kPulse);
    EXPECT_FALSE(leaderBoard().noti->activeSelf());
    EXPECT_FALSE(leaderBoard().imageShadow->enabled);

    // Puts the board into its open state by hand, so Hide can be tested without a request to a
    // server.
    session->idPopup = Data::POPUP_LEADERBOARD;
    leaderBoard().Frame->SetActive(true);
    leaderBoard().Hide();
    // The effect flag stays set while the board closes and is cleared once the pulse is over.
    EXPECT_TRUE(session->isPlayEffect);
    Seconds(kPulse);
    EXPECT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
    EXPECT_FALSE(session->isPlayEffect);
    EXPECT_FALSE(leaderBoard().Frame->activeSelf());
}

}  // namespace
