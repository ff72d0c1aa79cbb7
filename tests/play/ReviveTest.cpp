// The revive offer in the real play scene: a saved game at a dead end, revived by a paid video.
#include <gtest/gtest.h>

#include "board/GameData.h"
#include "engine/platform/SdkFakes.h"
#include "infra/AudioSwitches.h"
#include "infra/MusicManager.h"
#include "infra/PlayerPrefs.h"
#include "play/SaveMe.h"
#include "play/TimeCount.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/UiTap.h"

namespace tessera::test {
namespace {

using Utilities::PlayerPrefs;

class ReviveTest : public PlayTest {
protected:
    ReviveTest() {
        PlayerPrefs::SetInt(Data::KEY_HELP, 3);  // past the tutorial
        PlayerPrefs::Flush();
    }

    // An 8 x 8 game of 1234 points whose rows 0, 3 and 6 are full: no 3 x 3 square fits.
    static void StoreDeadEnd(const char* key = "MapData0808", float secondsLeft = 0) {
        GameData record;
        record.countTimeLeft = secondsLeft;
        record.score = 1234;
        record.ReviveCount = 3;
        for (int i : {0, 3, 6}) {
            for (int j = 0; j < 8; ++j) {
                record.cells.push_back({i, j, (i + j) % 6, 1, 0, 0});
                record.roc.push_back({i, j, 0});
            }
        }
        record.blocks = {{13, 0, 1}, {13, 1, 2}, {13, 2, 3}};
        PlayerPrefs::SetString(key, record.ToJson());
        PlayerPrefs::Flush();
    }
};

TEST_F(ReviveTest, APaidVideoClearsHalfTheBoardAndTheGameGoesOn) {
    StoreDeadEnd();
    engine::DefaultFakeSdks().ads.videoReady = true;
    StartGame(Data::VARIANT_CLASSIC_8);
    ASSERT_EQ(session->idPopup, Data::POPUP_REVIVE);
    EXPECT_EQ(PlayerPrefs::GetInt(session->KEY_BEST_SCORE, 0), 1234);  // stored at the dead end
    EXPECT_EQ(Occupied(), 24);

    TapUi(backend(), *engine::GameObject::Find("ButtonOK"));
    engine::DefaultFakeSdks().ads.FinishVideo(true);
    Seconds(1.5);

    EXPECT_EQ(Occupied(), 12);
    EXPECT_EQ(manager().ReviveCount, 2);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(session->isGameOver);
    EXPECT_EQ(Tray().size(), 3u);  // the same tray, now playable
    for (Block* piece : Tray()) {
        EXPECT_TRUE(FittingCell(*piece).has_value());
    }
}

TEST_F(ReviveTest, TheTimedCountdownStandsStillDuringTheOfferAndGoesOn2sAfterARevive) {
    PlayerPrefs::SetBool(Data::KEY_TIP_TIME, true);  // the tip was seen
    StoreDeadEnd("MapData0808R", 60);
    engine::DefaultFakeSdks().ads.videoReady = true;
    StartGame(Data::VARIANT_TIMED);
    ASSERT_EQ(session->idPopup, Data::POPUP_REVIVE);
    const TimeCount& countdown = *TimeCount::instance;
    const float left = countdown.countTimeLeft;
    EXPECT_GT(left, 50);

    Seconds(4);
    EXPECT_EQ(countdown.countTimeLeft, left);
    TapUi(backend(), *engine::GameObject::Find("ButtonOK"));
    engine::DefaultFakeSdks().ads.FinishVideo(true);
    Frames(1);
    ASSERT_EQ(session->idPopup, Data::POPUP_NONE);

    Seconds(1.9);
    EXPECT_EQ(countdown.countTimeLeft, left);
    Seconds(0.2);
    EXPECT_EQ(countdown.countTimeLeft, left - 1);
}

TEST_F(ReviveTest, TheOfferPlaysItsOwnMusicAndGivesTheBackgroundMusicBack) {
    AudioSwitches::isMusic = 1;
    StoreDeadEnd();
    PlayerPrefs::SetInt(Data::KEY_MUSIC, 1);
    PlayerPrefs::Flush();
    StartGame(Data::VARIANT_CLASSIC_8);
    ASSERT_EQ(session->idPopup, Data::POPUP_REVIVE);
    MusicManager& music = *MusicManager::instance;
    EXPECT_TRUE(music.IsPlaying(music.audioSourceSave));
    EXPECT_FALSE(music.IsPlaying(music.audioSourceBG));

    SaveMe::instance->ButtonNoThank();

    EXPECT_FALSE(music.IsPlaying(music.audioSourceSave));
    EXPECT_TRUE(music.IsPlaying(music.audioSourceBG));
}

TEST_F(ReviveTest, ABeatenBestIsCelebratedWithItsSound) {
    PlayerPrefs::SetInt(Data::KEY_SOUND, 1);
    StoreDeadEnd();
    StartGame(Data::VARIANT_CLASSIC_8);
    SaveMe::instance->ButtonNoThank();
    Seconds(2.6);
    ASSERT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
    const auto before = backend().SoundsPlayed().size();

    Seconds(2.5);

    EXPECT_EQ(session->idPopup, Data::POPUP_NEW_BEST);
    const auto sounds = backend().SoundsPlayed();
    ASSERT_GT(sounds.size(), before);
    EXPECT_EQ(sounds.back(), "newbest");
}

// A game that has ended stays ended: the app going to the background or losing focus after the
// revive was declined must not write the finished board back as a game to resume.
class AnEndedGameIsNotSavedAgain : public ReviveTest,
                                   public ::testing::WithParamInterface<double> {};

TEST_P(AnEndedGameIsNotSavedAgain, ByAPauseOrAFocusChange) {
    StoreDeadEnd();
    StartGame(Data::VARIANT_CLASSIC_8);
    ASSERT_EQ(session->idPopup, Data::POPUP_REVIVE);
    manager().RMBCount = 2.5;
    manager().StarCount = 7;
    SaveMe::instance->ButtonNoThank();
    Seconds(GetParam());

    backend().SendPause(true);
    backend().SendPause(false);
    backend().SendFocus(false);
    backend().SendFocus(true);
    EXPECT_EQ(StoredGame(), "");

    Restart();
    StartGame(Data::VARIANT_CLASSIC_8);
    EXPECT_EQ(manager().score, 0);
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    // What outlives a game is kept: the balance, the stars, the count of finished games.
    EXPECT_EQ(manager().RMBCount, 2.5);
    EXPECT_EQ(manager().StarCount, 7);
    EXPECT_EQ(manager().GameTotalNumber, 1);
}

TEST_F(ReviveTest, TheBalanceOfAnEndedGameOutlivesAQuitWithoutAnyLaterSave) {
    StoreDeadEnd();
    StartGame(Data::VARIANT_CLASSIC_8);
    manager().RMBCount = 4.25;
    SaveMe::instance->ButtonNoThank();
    Frames(1);

    Restart();  // as after a kill: nothing was saved after the game over itself
    StartGame(Data::VARIANT_CLASSIC_8);

    EXPECT_EQ(manager().RMBCount, 4.25);
    EXPECT_EQ(manager().score, 0);
}

TEST_F(ReviveTest, UnreadableCarriedValuesAreKeptAsideAndTheGameStartsFresh) {
    PlayerPrefs::SetString("MapData0808.carried", "{\"RMBCount\": ");
    PlayerPrefs::Flush();

    StartGame(Data::VARIANT_CLASSIC_8);

    EXPECT_EQ(manager().RMBCount, 0);
    EXPECT_EQ(Tray().size(), 3u);
    EXPECT_EQ(PlayerPrefs::GetString("MapData0808.carried.damaged").value_or(""),
              "{\"RMBCount\": ");
}

// During the greying of the board, then with the game-over screen open.
INSTANTIATE_TEST_SUITE_P(Moments, AnEndedGameIsNotSavedAgain, ::testing::Values(0.5, 3.0),
                         [](const auto& info) {
                             return tessera::test::CaseName("After", info.param, "s");
                         });

TEST_F(ReviveTest, AReplayAfterTheEndIsSavedAgain) {
    StoreDeadEnd();
    StartGame(Data::VARIANT_CLASSIC_8);
    SaveMe::instance->ButtonNoThank();
    Seconds(3);
    ASSERT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
    manager().RePlayButton();
    Seconds(2);

    backend().SendPause(true);

    EXPECT_NE(StoredGame(), "");
}

}  // namespace
}  // namespace tessera::test
