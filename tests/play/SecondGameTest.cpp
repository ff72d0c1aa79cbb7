// A second game in one process: after a first play scene has ended (in whatever state the player
// left it), a new play scene of the same seed and moves leaves exactly what the only game of a
// fresh process leaves: the same state dump, preferences file and engine store. Nothing of the
// first game is reset by hand; each scene owns its session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/Data.h"
#include "board/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "infra/GameRandom.h"
#include "infra/PlayerPrefs.h"
#include "play/StateDump.h"
#include "scenes/Scenes.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/PeerProcesses.h"

namespace tessera::test {
namespace {

constexpr uint32_t kSeed = 42;
constexpr int kVariant = Data::VARIANT_CLASSIC_8;
constexpr int kMoves = 6;
constexpr double kLoaded = 3.2;  // the load waits up to 2.4 s, then the pieces slide in 0.5 s
constexpr const char* kOutFolder = "TESSERA_FRESH_GAME_OUT";
constexpr const char* kFiles[] = {"PlayerPrefs.txt", "engine-storage.json"};

// What a game leaves behind.
struct Outcome {
    std::string flagsAtStart;  // the popup and pause flags on the scene's first frame
    std::string state;
    std::string prefs;
    std::string engineStore;
};

class SecondGameTest : public PlayTest {
protected:
    SecondGameTest() {
        engine::Engine::Get().RegisterScene("Empty", [] { engine::GameObject::Create("nothing"); });
    }

    // As the app starts a game of --variant --seed: the stored settings (tutorial done, the
    // installation's advertising identifier fixed) then the play scene, and the same moves:
    // each time the first tray piece that fits goes to its first fitting cell.
    Outcome PlayTheScript() {
        WriteFile(dataDir().File("engine-storage.json"),
                  "{\"advertising_id\": \"00000000-0000-4000-8000-000000000000\"}\n");
        Utilities::PlayerPrefs::SetInt(Data::KEY_HELP, Data::kTutorialSteps);
        Utilities::PlayerPrefs::Flush();
        GameRandom::Seed(kSeed);
        session = GameSession::Start(kVariant);  // what the app makes of --variant
        scenes_ = RegisterScenes(session);
        Boot("GamePlay");
        const std::string flagsAtStart =
            std::to_string(session->idPopup) + " " + std::to_string(session->isPauseGame) + " " +
            std::to_string(session->isPlayEffect) + " " + std::to_string(session->isGameOver);
        Seconds(kLoaded);
        for (int move = 0; move < kMoves; ++move) {
            for (Block* piece : Tray()) {
                if (const auto cell = FittingCell(*piece)) {
                    DropPieceAt(*piece, cell->x, cell->y);
                    break;
                }
            }
            Seconds(1.5);
        }
        EXPECT_EQ(scenes_->Current(), session.get());
        return {flagsAtStart, DumpGameState(*session), ReadFile(dataDir().File(kFiles[0])),
                ReadFile(dataDir().File(kFiles[1]))};
    }

    // The same script played by this test binary in a process of its own.
    Outcome FreshProcessOutcome() {
        TempDir out;
        setenv(kOutFolder, out.path().c_str(), 1);
        ChildProcess child;
        child.Start({"/proc/self/exe", "--gtest_also_run_disabled_tests",
                     "--gtest_filter=SecondGameTest.DISABLED_TheOnlyGameOfAFreshProcess"},
                    out.File("log.txt"));
        while (child.Running()) {
            child.ReadLine(1);  // its report, read so that it never waits on a full pipe
        }
        unsetenv(kOutFolder);
        EXPECT_TRUE(std::filesystem::exists(out.File("state.json")))
            << ReadFile(out.File("log.txt"));
        return {ReadFile(out.File("flags.txt")), ReadFile(out.File("state.json")),
                ReadFile(out.File(kFiles[0])), ReadFile(out.File(kFiles[1]))};
    }

    // Ends the play scene, then empties the data folder and makes what one process has once
    // (engine, settings, stores) as at a first start.
    void EndTheSceneAndStartOverOnAnEmptyFolder() {
        Boot("Empty");
        for (const auto& entry : std::filesystem::directory_iterator(dataDir().path())) {
            std::filesystem::remove_all(entry.path());
        }
        Restart();
    }

private:
    std::shared_ptr<SceneSessions> scenes_;
};

// Run by FreshProcessOutcome in a child process: its one game, written to the folder it names.
TEST_F(SecondGameTest, DISABLED_TheOnlyGameOfAFreshProcess) {
    const char* out = std::getenv(kOutFolder);
    ASSERT_NE(out, nullptr);
    const Outcome outcome = PlayTheScript();
    WriteFile(std::string(out) + "/flags.txt", outcome.flagsAtStart);
    WriteFile(std::string(out) + "/state.json", outcome.state);
    WriteFile(std::string(out) + "/" + kFiles[0], outcome.prefs);
    WriteFile(std::string(out) + "/" + kFiles[1], outcome.engineStore);
}

// How the first game is left when its scene ends.
struct LeftAs {
    const char* name;
    void (*leave)(Manager& manager);
};

const LeftAs kLeftAs[] = {
    {"Playing", [](Manager&) {}},
    {"PausedInSettings", [](Manager& manager) { manager.ClickSetBtn(); }},
    {"GameOver", [](Manager& manager) { manager.GameOverFunction(); }},
};

class SecondGameLeftTest : public SecondGameTest, public ::testing::WithParamInterface<LeftAs> {
protected:
    void Leave() { GetParam().leave(manager()); }
};

TEST_P(SecondGameLeftTest, GetsWhatAFreshProcessGets) {
    const Outcome fresh = FreshProcessOutcome();
    ASSERT_FALSE(fresh.state.empty());

    const Outcome first = PlayTheScript();
    EXPECT_EQ(first.flagsAtStart, fresh.flagsAtStart) << "the first game of this process";
    EXPECT_EQ(first.state, fresh.state) << "the first game of this process";
    Leave();
    Seconds(3);
    const GameSession& left = *session;
    if (std::string(GetParam().name) != "Playing") {
        EXPECT_TRUE(left.isPauseGame || left.isGameOver) << "the first game is left mid-popup";
        EXPECT_NE(left.idPopup, Data::POPUP_NONE);
    }
    EndTheSceneAndStartOverOnAnEmptyFolder();

    const Outcome second = PlayTheScript();
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(session->isPauseGame);
    EXPECT_FALSE(session->isGameOver);
    EXPECT_EQ(second.flagsAtStart, fresh.flagsAtStart);
    EXPECT_EQ(second.state, fresh.state);
    EXPECT_EQ(second.prefs, fresh.prefs);
    EXPECT_EQ(second.engineStore, fresh.engineStore);
}

INSTANTIATE_TEST_SUITE_P(FirstGame, SecondGameLeftTest, ::testing::ValuesIn(kLeftAs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::test
