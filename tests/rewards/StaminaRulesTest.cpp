// The stamina rules without a scene: a point every 30 running minutes, the label of the time
// until full, and a change that reaches 0 running out.
#include <gtest/gtest.h>

#include <string>

#include "rewards/Stamina.h"

namespace {

// Time adds up as run plus delta, and a point comes only when the sum passes 1800 s. From 99 with
// 1799.5 + 1 = 1800.5 the stamina becomes 100 and the spare 0.5 s is dropped, not carried over.
// The label counts what is left to 100 after the step: 99 points missing are 99 * 1800 = 178200 s,
// read as 49:30:00.
TEST(StaminaRulesTest, APointComesOnceMoreThanHalfAnHourHasRun) {
    const struct Case {
        const char* name;
        int stamina;
        float run, delta;
        int after;
        float runAfter;
        std::string label;
    } cases[] = {
        {"full: no clock", 100, 500, 1, 100, 0, ""},
        {"above full: no clock", 200, 0, 1, 200, 0, ""},
        {"one short, just started", 99, 0, 0.5f, 99, 0.5f, "00:29:59"},
        {"exactly 1800 s is not yet a point", 99, 1799, 1, 99, 1800, "00:00:00"},
        {"past 1800 s: the last point, label at zero", 99, 1799.5f, 1, 100, 0, "00:00:00"},
        {"empty", 0, 0, 0, 0, 0, "50:00:00"},
        {"empty, a point earned", 0, 1800, 0.25f, 1, 0, "49:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Stamina::Tick tick = Stamina::Advance(c.stamina, c.run, c.delta);
        EXPECT_EQ(tick.stamina, c.after);
        EXPECT_FLOAT_EQ(tick.secondsTowardPoint, c.runAfter);
        EXPECT_EQ(tick.label, c.label);
    }
}

// The raw sum and the stored number differ only below zero: 10 by -25 gives value -15 but stores
// 0. Landing exactly on 0 also runs out, while 0 by 100 does not, so the result decides and not
// the start. Nothing clamps at the top: 100 by 100 stores 200.
TEST(StaminaRulesTest, AChangeThatReachesZeroRunsOutAndNeverStoresLessThanZero) {
    const struct Case {
        int stamina, delta;
        int value, stored;
        bool runsOut;
    } cases[] = {
        {26, -25, 1, 1, false},    {25, -25, 0, 0, true},       {10, -25, -15, 0, true},
        {0, 100, 100, 100, false}, {100, 100, 200, 200, false}, {1, -1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stamina) + " by " + std::to_string(c.delta));
        const Stamina::Change change = Stamina::Add(c.stamina, c.delta);
        EXPECT_EQ(change.value, c.value);
        EXPECT_EQ(change.stored, c.stored);
        EXPECT_EQ(change.runsOut, c.runsOut);
    }
}

}  // namespace
