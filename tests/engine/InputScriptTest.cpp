// Replay scripts: parsing and the frames their events reach the game in.
#include <gtest/gtest.h>

#include "engine/backends/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/support/Harness.h"

namespace {

using engine::InputScript;
using engine::TouchPhase;

// The texts break one rule apiece, so a refusal can be traced to that rule: the root must be an
// array, an event needs a time, the phase and the key must be known names, coordinates must be
// numbers, times may not run backwards (2 and then 1), a pause must be true or false, and a
// screenshot needs a name that is not empty.
TEST(InputScriptTest, RefusesMalformedScriptsWithAReason) {
    const char* bad[] = {
        "{}",
        "[{\"phase\": \"down\", \"x\": 0, \"y\": 0}]",
        "[{\"t\": 1, \"phase\": \"hover\", \"x\": 0, \"y\": 0}]",
        "[{\"t\": 1, \"phase\": \"down\", \"x\": \"0\", \"y\": 0}]",
        "[{\"t\": 2, \"key\": \"back\"}, {\"t\": 1, \"key\": \"back\"}]",
        "[{\"t\": 1, \"key\": \"menu\"}]",
        "[{\"t\": 1, \"pause\": \"yes\"}]",
        "[{\"t\": 1, \"screenshot\": \"\"}]",
        "[{\"t\": 1, \"screenshot\": 3}]",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Fresh for each text, so a reason left by an earlier text cannot pass for this one's.
        std::string problem;
        EXPECT_FALSE(InputScript::Parse(text, &problem));
        EXPECT_FALSE(problem.empty());
    }
}

TEST(InputScriptTest, HandsOutOneTouchEventPerFrameAndHoldsTheTouchBetween) {
    auto script = InputScript::Parse(R"([
        {"t": 0.5, "phase": "down", "x": 1, "y": 2},
        {"t": 0.5, "phase": "up", "x": 1, "y": 2},
        {"t": 0.5, "key": "back"}])",
                                     nullptr);
    ASSERT_TRUE(script);
    std::vector<engine::Touch> touches;
    std::set<engine::KeyCode> keys;
    // Step adds what is due at the given time to the caller's containers. Nothing is due before
    // 0.5.
    script->Step(0.4, touches, keys);
    EXPECT_TRUE(touches.empty());

    // Three events are due at once, but a frame takes one touch event. The "down" comes out and
    // ends the step, and the key stays queued so that the script's order is kept.
    script->Step(0.5, touches, keys);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(keys.empty()) << "the key waits behind the second touch event";

    // The containers are the caller's to empty. Without this the "down" would still be counted in
    // the next step.
    touches.clear();
    // No event is timed at 0.52: the overdue "up" comes out now, and the key can follow it in the
    // same step because it is no touch event.
    script->Step(0.52, touches, keys);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(keys.contains(engine::KeyCode::Escape));

    touches.clear();
    keys.clear();
    // The touch has ended, so nothing is held any more and the list stays empty.
    script->Step(0.54, touches, keys);
    EXPECT_TRUE(touches.empty());
    EXPECT_TRUE(script->Finished());
}

TEST(InputScriptTest, PausesAndResumesReachTheFrameTheirTimeHasCome) {
    auto script =
        InputScript::Parse(R"([{"t": 1, "pause": true}, {"t": 2, "pause": false}])", nullptr);
    ASSERT_TRUE(script);
    std::vector<engine::Touch> touches;
    std::set<engine::KeyCode> keys;
    script->Step(0.9, touches, keys);
    // The answer has three states: nothing due, true for a pause and false for a resume. That is
    // why the checks compare with nullopt and not just with false.
    EXPECT_EQ(script->TakePause(), std::nullopt);
    // An event whose time is exactly reached is due, not only one whose time has passed.
    script->Step(1.0, touches, keys);
    EXPECT_EQ(script->TakePause(), true);
    EXPECT_EQ(script->TakePause(), std::nullopt) << "handed out once";
    script->Step(2.0, touches, keys);
    EXPECT_EQ(script->TakePause(), false);
    EXPECT_TRUE(script->Finished());
}

// What a component sees of a script played through the backend interface.
class ScriptProbe : public engine::Behaviour<ScriptProbe> {
public:
    // Filled in the order things happened, so one comparison checks both the events and their
    // sequence.
    std::vector<std::string> seen;
    void Update() override {
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            const engine::Touch touch = engine::Input::GetTouch(i);
            seen.push_back(touch.phase == engine::TouchPhase::Began   ? "began"
                           : touch.phase == engine::TouchPhase::Ended ? "ended"
                                                                      : "held");
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
            seen.push_back("back");
        }
    }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

class HeadlessScriptTest : public tessera::test::GameTest {};

TEST_F(HeadlessScriptTest, TheHeadlessBackendPlaysAScriptAsTheWindowDoes) {
    auto* probe = engine::GameObject::Create("probe")->AddComponent<ScriptProbe>();
    auto script = InputScript::Parse(R"([
        {"t": 0.1, "phase": "down", "x": 0, "y": 0},
        {"t": 0.1, "phase": "up", "x": 0, "y": 0},
        {"t": 0.2, "key": "back"},
        {"t": 0.3, "pause": true}])",
                                     nullptr);
    ASSERT_TRUE(script);
    engine::Backend& backend = this->backend();
    // The backend is given a pointer to a local of this test, so it must be taken back before the
    // script goes out of scope.
    backend.SetScript(&*script);
    // 30 frames of 1/60 s make 0.5 s, well past the last event at 0.3 s.
    for (int frame = 0; frame < 30; ++frame) {
        backend.PumpEvents();
        backend.Frame(1.0 / 60);
    }
    backend.SetScript(nullptr);
    // There is no "held" entry, as the "up" is due at once and arrives in the frame after the
    // "down".
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"began", "ended", "back", "pause"}));
    // The scripted pause lasts until someone resumes. The component hears of it within this call,
    // with no further frame.
    backend.Resume();
    EXPECT_EQ(probe->seen.back(), "resume");
}

}  // namespace
