// Timed calls by name and routines, against the fixed-step clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;
using engine::Time;

// An empty component that gives the timed calls and routines an owner whose life the tests can
// end.
class Host : public engine::Behaviour<Host> {};

class SchedulingTest : public tessera::test::GameTest {
protected:
    // The initialiser runs after the base fixture's constructor and before the test body.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    // Frame numbers (1-based from the first Frames call) at which something happened.
    std::vector<int> frames;
    void Mark() { frames.push_back(Time::frameCount()); }
};

TEST_F(SchedulingTest, RepeatingCallFirstFiresAfterItsDelayThenEveryPeriod) {
    // The clock makes 60 steps a second: the first call lands on frame 120 and the next ones 60
    // frames apart. The run ends at frame 270, before a call at 300.
    host->InvokeRepeating("Tick", 2.0f, 1.0f, [this] { Mark(); });
    Seconds(4.5);
    EXPECT_EQ(frames, (std::vector<int>{120, 180, 240}));
    EXPECT_TRUE(host->IsInvoking("Tick"));
}

TEST_F(SchedulingTest, RepeatingCallCanCancelItselfFromInside) {
    host->InvokeRepeating("Tick", 0.5f, 0.5f, [this] {
        Mark();
        if (frames.size() == 2) {
            // Cancelled during its second call, at 1 s. Without this the remaining two seconds
            // would bring further calls.
            host->CancelInvoke("Tick");
        }
    });
    Seconds(3);
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_FALSE(host->IsInvoking("Tick"));
}

TEST_F(SchedulingTest, InvokesStandStillAtTimeScaleZeroAndDieWithTheirComponent) {
    host->Invoke("Once", 1.0f, [this] { Mark(); });
    // The delay is counted in scaled time, so these two seconds use up none of it.
    Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_TRUE(frames.empty());
    Time::SetTimeScale(1);
    Seconds(1.1);
    EXPECT_EQ(frames.size(), 1u);

    host->Invoke("Again", 0.5f, [this] { Mark(); });
    // The pending call belongs to the component and goes with its object.
    engine::Destroy(&host->gameObject());
    Seconds(1);
    EXPECT_EQ(frames.size(), 1u);
}

// The log is held by reference across the waits, so the vector must live as long as the routine
// can still resume.
engine::Routine Waits(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await engine::WaitForSeconds(1.0f);
    log.push_back("scaled");
    co_await engine::WaitForSecondsRealtime(1.0f);
    log.push_back("real");
    co_await engine::WaitForEndOfFrame();
    log.push_back("end of frame");
}

TEST_F(SchedulingTest, RoutineScaledWaitsStopAtTimeScaleZeroRealWaitsGoOn) {
    std::vector<std::string> log;
    host->StartCoroutine(Waits(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(log.size(), 1u);
    Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_EQ(log.back(), "scaled");
    Time::SetTimeScale(0);
    // The real-time wait runs on at scale zero. The extra 0.05 s, three frames, gives the wait
    // room to end and the end-of-frame step to follow.
    Seconds(1.05);
    EXPECT_EQ(log.back(), "end of frame");
}

engine::Routine Counter(int& count) {
    for (;;) {
        ++count;
        co_await engine::NextFrame();
    }
}

TEST_F(SchedulingTest, RoutinesStopWithDeactivationAndDestruction) {
    int count = 0;
    host->StartCoroutine(Counter(count));
    Frames(3);
    // One count comes from the start itself, up to the first wait, and three from the frames.
    EXPECT_EQ(count, 4);
    host->gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(count, 4);

    int other = 0;
    Host* second = GameObject::Create("second")->AddComponent<Host>();
    second->StartCoroutine(Counter(other));
    engine::Destroy(&second->gameObject());
    Frames(3);
    EXPECT_EQ(other, 2) << "resumed in the frame of the Destroy, never after";
}

TEST_F(SchedulingTest, WaitUntilResumesInTheFrameTheConditionHolds) {
    bool ready = false;
    std::vector<std::string> log;
    // The routine takes its variables as parameters and captures nothing: the closure is a
    // temporary that is gone before the first resume, while references to the test's locals stay
    // valid.
    host->StartCoroutine([](bool& flag, std::vector<std::string>& out) -> engine::Routine {
        co_await engine::WaitUntil([&flag] { return flag; });
        out.push_back("ready");
    }(ready, log));
    Frames(5);
    EXPECT_TRUE(log.empty());
    ready = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ready"}));
}

}  // namespace
