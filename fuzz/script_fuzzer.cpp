// Reads arbitrary bytes as a `--script` file and, when the reader takes it, replays it on the
// play scene of the headless backend the way the SDL backend does (its touches and keys replace
// the real input, its pauses pause the application). The game must keep running with one tray
// piece a slot, and the game it saves must load again as it was saved.
//
// The first byte chooses the variant (8, 9, 10, 11) and whether the tutorial is still to come;
// the rest is the script.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/time/Time.h"
#include "fuzz/HeadlessGame.h"
#include "infra/PlayerPrefs.h"

namespace {

using fuzz::Fail;

constexpr double kLongestReplay = 12;  // seconds of game time after the start-up load

void Play(fuzz::HeadlessGame& game, const fuzz::GameInput& input) {
    const int32_t variant = input.variant;
    const bool tutorialDone = (input.selector / 4) % 2 == 1;
    std::string problem;
    auto script = engine::InputScript::Parse(input.text, &problem);
    if (!script) {
        if (problem.empty()) {
            Fail("a script was refused without a reason");
        }
        return;
    }

    game.Reset();
    if (tutorialDone) {
        Utilities::PlayerPrefs::SetInt(Data::KEY_HELP, fuzz::kTutorialDone);
        Utilities::PlayerPrefs::Flush();
    }
    if (!game.StartPlay(variant)) {
        Fail("the play controller never loaded");
    }
    const double step = game.backend().step();
    for (double played = 0; played < kLongestReplay && !script->Finished(); played += step) {
        std::vector<engine::Touch> touches;
        std::set<engine::KeyCode> keys;
        script->Step(engine::Time::unscaledTime() + step, touches, keys);
        engine::Input::SetFrame(std::move(touches), keys, keys);
        if (const auto pause = script->TakePause()) {
            engine::Engine::Get().SendApplicationPause(*pause);
        }
        engine::Engine::Get().Frame(step);
        game.CheckTray();
    }
    if (Utilities::PlayerPrefs::GetInt(Data::KEY_HELP, 0) >= fuzz::kTutorialDone) {
        game.CheckSaveLoadsAgain(variant);  // a restart in the tutorial loads its board instead
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::PlayGameInput(data, size, Play);
}
