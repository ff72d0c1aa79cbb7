// Work between frames under an allowance, against a clock that each step moves on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SpareTime.h"

namespace {

using namespace std::chrono_literals;
using engine::SpareTime::Clock;

class SpareTimeTest : public ::testing::Test {
protected:
    ~SpareTimeTest() override { engine::SpareTime::Clear(); }

    // A job of `steps` steps, each taking `cost` of the clock and noting "name<step>".
    void Queue(std::string name, int steps, Clock::duration cost) {
        engine::SpareTime::Add([this, name, steps, cost, done = 0]() mutable {
            now += cost;
            ran.push_back(name + std::to_string(++done));
            return done == steps;
        });
    }
    // One frame that used `frameWork` of its own, then spare time up to `allowance`.
    void Frame(Clock::duration frameWork, Clock::duration allowance = 10ms) {
        const Clock::time_point start = now;
        now += frameWork;
        engine::SpareTime::Run(start, allowance, [this] { return now; });
    }

    Clock::time_point now{};
    std::vector<std::string> ran;
};

TEST_F(SpareTimeTest, StepsFillWhatTheFrameLeftOfTheAllowanceInTheOrderQueued) {
    Queue("a", 3, 3ms);
    Queue("b", 2, 4ms);
    Frame(2ms);  // 2 + 3 + 3 + 3 = 11: the third step began at 8, under 10
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2", "a3"}));
    Frame(9ms);  // one step: it began at 9
    EXPECT_EQ(ran.back(), "b1");
    Frame(10ms);  // the frame used it all: nothing
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_FALSE(engine::SpareTime::Idle());
    Frame(0ms);
    EXPECT_EQ(ran.back(), "b2");
    EXPECT_TRUE(engine::SpareTime::Idle());
}

TEST_F(SpareTimeTest, AJobQueuedByAStepRunsAfterTheJobsBeforeIt) {
    engine::SpareTime::Add([this] {
        ran.push_back("first");
        Queue("later", 1, 1ms);
        return true;
    });
    Queue("second", 1, 1ms);
    Frame(0ms);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second1", "later1"}));
}

TEST_F(SpareTimeTest, ClearDropsWhatWaits) {
    Queue("a", 5, 6ms);
    Frame(0ms);
    engine::SpareTime::Clear();
    Frame(0ms);
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2"}));
}

}  // namespace
