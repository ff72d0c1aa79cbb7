// The timed variant's countdown: start, ticks, pauses, warnings and the end when time is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/Data.h"
#include "play/TimeCount.h"
#include "screens/GamePlayUI.h"
#include "screens/Setting.h"
#include "tests/play/ItemFixture.h"

namespace tessera::test {
namespace {

// Loads a timed game, fresh with 120 seconds or from a record with a chosen number left, lets time
// pass with Seconds, then reads the count, the label, the bar or the session flags. Pairs of waits
// such as 1.9 then 0.2 bracket a tick due at 2 s, so a tick that comes early or late fails. The
// waits within a test add up, so changing one shifts every later check in it.
class TimeCountTest : public ItemTest {
protected:
    TimeCount& countdown() { return *TimeCount::instance; }
    // Counts exact name matches over everything the backend has recorded so far. The list is held
    // in a local so that begin and end belong to the same container.
    int Played(const std::string& sound) {
        const auto sounds = backend().SoundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
};

TEST_F(TimeCountTest, ANewTimedGameShowsAFullBarAndTicksFirstAfterTwoSeconds) {
    LoadStored(Data::VARIANT_TIMED);  // nothing stored: a fresh game
    EXPECT_TRUE(countdown().frame->activeSelf());
    EXPECT_EQ(countdown().txtTime->text, "120");
    EXPECT_FLOAT_EQ(countdown().sprRender->size.x, TimeCount::kBarWidth);
    EXPECT_FLOAT_EQ(countdown().sprRender->size.y, TimeCount::kBarHeight);
    Seconds(1.9);
    EXPECT_EQ(countdown().countTimeLeft, 120);
    Seconds(0.2);
    EXPECT_EQ(countdown().txtTime->text, "119");
    Seconds(1);
    EXPECT_EQ(countdown().countTimeLeft, 118);
    // The float literal matters: 118 / 120 in integers would be 0 and expect an empty bar.
    EXPECT_FLOAT_EQ(countdown().sprRender->size.x, 118.0f / 120 * TimeCount::kBarWidth);
}

TEST_F(TimeCountTest, EveryPauseAddsTwoSecondsBeforeTheNextTick) {
    LoadStored(Data::VARIANT_TIMED);
    Seconds(2.5);
    ASSERT_EQ(countdown().countTimeLeft, 119);
    countdown().PauseTime(true);
    Seconds(5);
    EXPECT_EQ(countdown().countTimeLeft, 119);
    countdown().PauseTime(false);
    // The tick at 2 s left 119, and the pause came half a second later. Resuming waits the full
    // two seconds again, not the half second that remained of the interval.
    Seconds(1.9);
    EXPECT_EQ(countdown().countTimeLeft, 119);
    Seconds(0.2);
    EXPECT_EQ(countdown().countTimeLeft, 118);
}

TEST_F(TimeCountTest,
       ASavedGameWithNoTimeLeftShowsTimeUpTwoSecondsAfterLoadingAndEndsASecondLater) {
    LoadFrom(Data::VARIANT_TIMED, Record().Score(10).Seconds(0).Fill(0, 0).Piece(0, 0));
    EXPECT_EQ(countdown().txtTime->text, "0");
    Seconds(1.9);
    EXPECT_FALSE(manager().spriteEnd->gameObject().activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(manager().spriteEnd->gameObject().activeSelf()) << "the time-up label";
    // Time up has two stages: the label appears with the session paused but not over, and the game
    // ends about a second later.
    EXPECT_TRUE(session->isPauseGame);
    EXPECT_FALSE(session->isGameOver);
    Seconds(0.9);
    EXPECT_TRUE(session->isGameOver);
    EXPECT_TRUE(StoredGame().empty()) << "the ended game is forgotten";
}

TEST_F(TimeCountTest, ARestartFromTheSettingsPopupRunsExactlyOneTickAfterItCloses) {
    LoadStored(Data::VARIANT_TIMED);
    Seconds(3.5);  // 118 left
    GamePlayUI::instance->SettingClick();
    Seconds(3);
    EXPECT_EQ(countdown().countTimeLeft, 118) << "paused by the popup";
    Setting::instance->ReSetButton();  // empty board: the new game starts at once
    EXPECT_EQ(countdown().countTimeLeft, 120);
    // Ticks are due 2 s and 3 s after the restart. A tick chain surviving from the first game
    // would push the count below 120, 119 or 118 at one of these checks.
    Seconds(1.9);
    EXPECT_EQ(countdown().countTimeLeft, 120);
    Seconds(0.2);
    EXPECT_EQ(countdown().countTimeLeft, 119);
    Seconds(1);
    EXPECT_EQ(countdown().countTimeLeft, 118) << "one tick a second, not two";
}

TEST_F(TimeCountTest, TheWarningSoundsAtTenSixAndTwoSecondsAndTicksAboveTen) {
    LoadFrom(Data::VARIANT_TIMED, Record().Score(10).Seconds(13).Fill(0, 0).Piece(0, 0));
    // The ticks fall at 2, 3 .. 14 s, so 14.5 s ends half a second after the one that reaches 0.
    Seconds(2 + 12 + 0.5);  // 13 ticks: 12 .. 0
    EXPECT_EQ(countdown().countTimeLeft, 0);
    EXPECT_EQ(Played("ReliveCountdown"), 2) << "at 12 and 11";
    EXPECT_EQ(Played("Countdown"), 3) << "at 10, 6 and 2";
}

TEST_F(TimeCountTest, SecondsArrivingAfterTheEndAreNotAdded) {
    LoadFrom(Data::VARIANT_TIMED, Record().Score(10).Seconds(30).Fill(0, 0).Piece(0, 0));
    session->isGameOver = true;
    countdown().AddTime(5);
    // 0.6 s is shorter than the wait before the first tick, so a tick cannot hide added seconds.
    Seconds(0.6);
    EXPECT_EQ(countdown().countTimeLeft, 30);
    EXPECT_EQ(countdown().frame->transform().childCount(), 3) << "the label went";
}

}  // namespace
}  // namespace tessera::test
