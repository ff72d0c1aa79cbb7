// The game as a process: stopped by SIGTERM or SIGINT mid-game, it saves the running game,
// exits with 0, and the next start shows the same board, score and tray.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Harness.h"

extern char** environ;

namespace tessera::test {
namespace {

using namespace std::chrono_literals;

const std::string kScript = std::string(TESSERA_FIXTURES_DIR) + "/replay/first_moves.json";
const std::string kTutorialDone = "BlockPelorablock_pelora_help : 3 ";
const std::string kSavedGame = "MapData : ";  // the saved game of the 10 x 10 variant

class Child {
public:
    explicit Child(std::vector<std::string> args) {
        args.insert(args.begin(), TESSERA_BINARY);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        started_ = posix_spawn(&pid_, TESSERA_BINARY, nullptr, nullptr, argv.data(), environ) == 0;
    }
    ~Child() {
        if (started_ && !waited_) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    bool started() const { return started_; }
    void Signal(int signal) const { kill(pid_, signal); }
    // The exit status, or -1 when the process did not exit normally.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    bool started_ = false;
    bool waited_ = false;
};

bool WaitForText(const std::string& path, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadFile(path).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

nlohmann::json ReadState(const std::string& path) {
    return nlohmann::json::parse(ReadFile(path), nullptr, false);
}

class QuitTest : public ::testing::TestWithParam<int> {
protected:
    TempDir data;
};

TEST_P(QuitTest, StoppedMidGameSavesItAndTheNextStartShowsIt) {
    const std::string prefs = data.File("PlayerPrefs.txt");
    {
        // Long enough never to end by itself: only the signal stops it.
        Child game({"--offscreen", "--seconds", "100000", "--variant", "10", "--seed", "7",
                    "--script", kScript, "--data-dir", data.path(), "--dump-state",
                    data.File("stopped.json")});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(WaitForText(prefs, kTutorialDone)) << "the tutorial was not played through";
        // The script's two moves after the tutorial: under a second of game time, which the
        // offscreen run passes in a fraction of that.
        std::this_thread::sleep_for(1500ms);
        ASSERT_EQ(ReadFile(prefs).find(kSavedGame), std::string::npos)
            << "the game was saved before the signal; the test would prove nothing";
        game.Signal(GetParam());
        EXPECT_EQ(game.Wait(), 0);
    }
    const nlohmann::json stopped = ReadState(data.File("stopped.json"));
    ASSERT_FALSE(stopped.is_discarded());
    EXPECT_GT(stopped["score"].get<int>(), 0);
    EXPECT_NE(ReadFile(prefs).find(kSavedGame), std::string::npos);

    Child again({"--offscreen", "--seconds", "4", "--variant", "10", "--data-dir", data.path(),
                 "--dump-state", data.File("restarted.json")});
    ASSERT_TRUE(again.started());
    EXPECT_EQ(again.Wait(), 0);
    const nlohmann::json restarted = ReadState(data.File("restarted.json"));
    ASSERT_FALSE(restarted.is_discarded());
    EXPECT_EQ(restarted["board"], stopped["board"]);
    EXPECT_EQ(restarted["score"], stopped["score"]);
    EXPECT_EQ(restarted["tray"], stopped["tray"]);
}

TEST(MenuQuitTest, TheBackKeyInTheMenuEndsTheProcessWithStatusZero) {
    TempDir data;
    WriteFile(data.File("back.json"), R"([{"t": 2.5, "key": "back"}])");
    const auto start = std::chrono::steady_clock::now();
    // Without the quit the run would take minutes of real time.
    Child game({"--offscreen", "--menu", "--seconds", "100000", "--script", data.File("back.json"),
                "--data-dir", data.path()});
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return info.param == SIGTERM ? "SIGTERM" : "SIGINT";
                         });

}  // namespace
}  // namespace tessera::test
