// The play controller's rules without a scene: the deal, what follows a move check, the pacing
// of the board items and the timed variant's warning ticks, at their boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "infra/GameRandom.h"
#include "play/ItemPacing.h"
#include "play/TimedWarning.h"
#include "play/TrayRules.h"

namespace {

// Checks the play rules as plain function calls at the values where their answers change, so no
// scene or session has to run. Tables pair inputs with expected results, and SCOPED_TRACE names
// the row that failed. The envelope pacing draws its random numbers itself, so that test seeds the
// generator and samples it many times. The item odds take their draw as an argument, and the
// warning ticks take and return their counter, so both can be checked exactly.
TEST(TrayRulesTest, HigherScoresDealFromMoreShapes) {
    const struct Case {
        int score;
        int shapes;
    } cases[] = {{0, 12}, {2999, 12}, {3000, 13}, {4999, 13}, {5000, 14}, {1000000, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        EXPECT_EQ(TrayRules::ShapesDealtAtScore(c.score), c.shapes);
    }
}

TEST(TrayRulesTest, AMoveCheckPlaysOnHintsOffersTheReviveEndsOrRedeals) {
    using TrayRules::AfterMoveCheck;
    // With nothing fitting, the score is decided before the declined revive: at score 0 the tray
    // is dealt again whatever isSaveMe says. The flag only tells the offer from the end of the
    // game once the score is above 0.
    const struct Case {
        const char* name;
        int fitting;
        int score;
        bool isSaveMe;
        AfterMoveCheck next;
    } cases[] = {
        {"three fit", 3, 100, false, AfterMoveCheck::Play},
        {"two fit", 2, 0, true, AfterMoveCheck::Play},
        {"one fits", 1, 100, false, AfterMoveCheck::HintTheLast},
        {"one fits at score 0", 1, 0, false, AfterMoveCheck::HintTheLast},
        {"none fits, scored", 0, 1, false, AfterMoveCheck::OfferRevive},
        {"none fits, revive declined", 0, 1, true, AfterMoveCheck::EndTheGame},
        {"none fits at score 0", 0, 0, false, AfterMoveCheck::Redeal},
        {"none fits at score 0, revive declined", 0, 0, true, AfterMoveCheck::Redeal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrayRules::DecideAfterMoveCheck(c.fitting, c.score, c.isSaveMe), c.next);
    }
}

TEST(ItemPacingTest, EnvelopesComeRarerAsTheBalanceGrowsAndStopAbove96) {
    // Upper limits are inclusive: a balance of 40 still gives 3 moves and 40.01 gives 5. Below 0
    // and above 96 the answer is the kNoMoreEnvelopes marker, not a count of moves.
    const struct Case {
        double balance;
        int fewest, most;
    } cases[] = {
        {-0.01, ItemPacing::kNoMoreEnvelopes, ItemPacing::kNoMoreEnvelopes},
        {0, 3, 3},
        {40, 3, 3},
        {40.01, 5, 5},
        {50, 5, 5},
        {50.01, 6, 10},
        {60, 6, 10},
        {60.01, 7, 11},
        {70, 7, 11},
        {70.01, 8, 12},
        {96, 8, 12},
        {96.01, ItemPacing::kNoMoreEnvelopes, ItemPacing::kNoMoreEnvelopes},
    };
    GameRandom::Seed(11);
    for (const Case& c : cases) {
        SCOPED_TRACE("balance " + std::to_string(c.balance));
        // The start value for fewest lies one above the marker, so even a row that returns only
        // the marker lowers it. No row spans more than five counts, so 400 draws are ample to meet
        // both ends.
        int fewest = ItemPacing::kNoMoreEnvelopes + 1, most = -1;
        for (int k = 0; k < 400; ++k) {
            const int moves = ItemPacing::MovesForBalance(c.balance);
            fewest = std::min(fewest, moves);
            most = std::max(most, moves);
        }
        EXPECT_EQ(fewest, c.fewest);
        EXPECT_EQ(most, c.most);
    }
}

TEST(ItemPacingTest, StarsExtraTimeAndBombsComeAtTheirOdds) {
    for (int draw = 1; draw <= 4; ++draw) {
        EXPECT_EQ(ItemPacing::StarsThisMove(draw), draw == 2) << draw;
    }
    // One in five: the last two digits of 1 .. 999 below 20.
    const struct Case {
        int draw;
        bool extraTime;
    } cases[] = {{1, true},   {19, true},   {20, false}, {24, false},  {25, false},
                 {99, false}, {100, true},  {119, true}, {120, false}, {124, false},
                 {919, true}, {920, false}, {999, false}};
    int hits = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(ItemPacing::ExtraTimeThisMove(c.draw), c.extraTime) << "draw " << c.draw;
    }
    for (int draw = 1; draw <= 999; ++draw) {
        hits += ItemPacing::ExtraTimeThisMove(draw) ? 1 : 0;
    }
    // 1 to 19 give 19 hits, and each of the nine hundreds from 100 to 919 gives 20 more: 19 + 9 *
    // 20 = 199.
    EXPECT_EQ(hits, 199);
    EXPECT_FALSE(ItemPacing::BombDue(5));
    EXPECT_TRUE(ItemPacing::BombDue(6));
    EXPECT_TRUE(ItemPacing::BombDue(7));  // a move without a free cell keeps counting
}

TEST(TimedWarningTest, TicksAbove10SecondsThenWarnsAt10AndEveryFourthTick) {
    // Above 10 seconds the counter comes back unchanged. At exactly 10 the warning sounds whatever
    // the counter holds, and below that only when three silent ticks have gone before.
    const struct Case {
        float timeLeft;
        int ticksSinceWarn;
        const char* sound;
        int ticksAfter;
    } cases[] = {
        {60, 0, "ReliveCountdown", 0},
        {11, 2, "ReliveCountdown", 2},
        {10.5f, 0, "ReliveCountdown", 0},
        {10, 2, "Countdown", 0},
        {9, 0, nullptr, 1},
        {8, 1, nullptr, 2},
        {7, 2, nullptr, 3},
        {6, 3, "Countdown", 0},
        {0, 3, "Countdown", 0},
        {0, 0, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.timeLeft) + " s left, " + std::to_string(c.ticksSinceWarn) +
                     " ticks since the last warning");
        const TimedWarning::Tick tick = TimedWarning::AfterTick(c.timeLeft, c.ticksSinceWarn);
        // A silent tick has a null sound, and a std::string must not be built from null, so both
        // sides turn null into an empty string first.
        EXPECT_EQ(tick.sound ? std::string(tick.sound) : "", c.sound ? std::string(c.sound) : "");
        EXPECT_EQ(tick.ticksSinceWarn, c.ticksAfter);
    }
    // From 10 s left down: warnings at 10, 6 and 2 seconds.
    int ticks = 0;
    std::string warned;
    // The returned counter feeds the next tick: 10 resets it to 0, then 9, 8 and 7 raise it to 3,
    // so 6 warns. After the warning at 2 it only reaches 2, so 0 stays silent.
    for (int left = 10; left >= 0; --left) {
        const TimedWarning::Tick tick = TimedWarning::AfterTick(static_cast<float>(left), ticks);
        ticks = tick.ticksSinceWarn;
        if (tick.sound) {
            warned += std::to_string(left) + " ";
        }
    }
    EXPECT_EQ(warned, "10 6 2 ");
}

}  // namespace
