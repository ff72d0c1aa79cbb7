// The game in a real window, against a bare SDL loop in the same run (bench_bare_sdl), and its
// memory over many games. Needs a display: bench/window-run starts one (Xvfb) and runs this.
//
//   Play/<renderer>:  the play scene in a 720 x 1280 window at 60 fps for WINDOW_SECONDS (60 by
//                     default) of real time, played by a scripted player: it drags a tray piece
//                     to a random place it fits every 0.7 s (lifting it, moving it over the
//                     board with its preview, dropping it; a line cleared in about one move
//                     of four it could), declines the revive offer, closes
//                     the new-best screen and replays from the game-over screen. The test
//                     ad network has nothing to show: these are the game's own frames.
//   Bare/<renderer>:  bench_bare_sdl's loop (clear and show) in the same window size, as long.
//   GameOvers:        the same player, who ends each game after 15 moves (the end effect, the
//                     end screens, a replay), until ten games have ended (the default
//                     renderer); its frames' times as Play's.
// <renderer> is SDL's name for it ("software", "opengl", "opengles2"), or "default": the one
// the game chooses. Counters, in milliseconds of wall time from a frame's start to the end of
// its showing (the first frame left out): mean_ms, median_ms, p99_ms, worst_ms, over_budget
// (frames over 16.7 ms), frames; cpu_ms: CPU time of the whole process per frame. GameOvers:
// rss_first_MiB and rss_last_MiB, the resident memory when the first and the tenth game-over
// screen opened, and x_first (their ratio).
// Alternated runs: --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchGame.h"
#include "board/Block.h"
#include "board/Cells.h"
#include "board/Data.h"
#include "board/PlayerComfort.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "play/GameOver.h"
#include "play/HighScore.h"
#include "play/Manager.h"
#include "play/SaveMe.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFramePeriod = 1.0 / 60;
constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kGameOvers = 10;
constexpr unsigned kClearingShareInPlay = 4;
constexpr int kMovesPerGame = 15;

double Seconds() {
    const char* seconds = std::getenv("WINDOW_SECONDS");
    return seconds ? std::max(1.0, std::atof(seconds)) : 60;
}

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024;  // kB
        }
    }
    return 0;
}

// Frame times in milliseconds, the first left out, as counters.
void ReportFrames(benchmark::State& state, std::vector<double> frames, double cpuMs) {
    if (frames.size() < 2) {
        state.SkipWithError("no frames");
        return;
    }
    const double count = static_cast<double>(frames.size());
    frames.erase(frames.begin());
    double sum = 0;
    for (double f : frames) {
        sum += f;
    }
    const double over = static_cast<double>(
        std::count_if(frames.begin(), frames.end(), [](double f) { return f > kBudgetMs; }));
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double share) {
        return frames[static_cast<std::size_t>(share * static_cast<double>(frames.size() - 1))];
    };
    state.counters["mean_ms"] = sum / static_cast<double>(frames.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = frames.back();
    state.counters["over_budget"] = over;
    state.counters["frames"] = count;
    state.counters["cpu_ms"] = cpuMs / count;
}

// The play scene of the classic 10 x 10 game in a window, past the tutorial, silent, with no
// test adverts.
class WindowGame {
public:
    explicit WindowGame(const std::string& renderer)
        : game_(ChooseRenderer(renderer), {{"ads_fill", "none"}}) {}
    ~WindowGame() { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }

    // Runs frames at 60 fps until `done` or `seconds` have passed, `step` called before each;
    // the frames' times.
    template <typename Step, typename Done>
    std::vector<double> Run(double seconds, Step step, Done done, double& cpuMs) {
        std::vector<double> frames;
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        const double cpuStart = ProcessCpuMs();
        while (!done() && !engine::Platform().QuitRequested() &&
               std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
            const Clock::time_point frameStart = Clock::now();
            const double elapsed =
                std::max(kFramePeriod, std::chrono::duration<double>(frameStart - last).count());
            last = frameStart;
            game_.backend().PumpEvents();
            step();
            const std::size_t drawnBefore = game_.backend().DrawnFrames();
            game_.backend().Frame(std::min(elapsed, 0.1));
            const double spent =
                std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
            frames.push_back(spent);
            if (game_.backend().DrawnFrames() != drawnBefore) {
                drawn_.push_back(spent);
            }
            std::this_thread::sleep_until(frameStart +
                                          std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(kFramePeriod)));
        }
        cpuMs = ProcessCpuMs() - cpuStart;
        return frames;
    }

    engine::SdlBackend& backend() { return game_.backend(); }
    // The times of the frames that drew something (a frame in which nothing moved is not).
    const std::vector<double>& drawnFrames() const { return drawn_; }

private:
    static engine::SdlBackendConfig ChooseRenderer(const std::string& renderer) {
        if (renderer != "default") {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
        }
        return {.sizeGiven = true, .mixerLibrary = "none"};
    }
    BenchGame game_;
    std::vector<double> drawn_;
};

// Plays as a player would, through the game's own touch input: a piece lifted, moved over the
// board to a random place it fits and dropped; the end screens passed through.
class ScriptedPlayer {
public:
    int gameOvers = 0;
    int movesMade = 0;
    // Games in which no piece fitted and yet the game went on: ended by the player's script.
    int stuckGames = 0;
    std::vector<double> rssAtGameOver;

    // `clearingShare`: one move in that many may clear a line. `movesPerGame`: the player ends
    // the game (Manager::GameOverFunction) after that many moves (0: the game ends itself).
    ScriptedPlayer(engine::SdlBackend& backend, unsigned clearingShare, int movesPerGame = 0)
        : backend_(backend), clearingShare_(clearingShare), movesPerGame_(movesPerGame) {}

    void Step() {
        ++frame_;
        if (frame_ < nextAction_) {
            return;
        }
        if (PlaySession().idPopup == Data::POPUP_REVIVE) {
            With(SaveMe::instance, [](SaveMe& s) { s.ButtonNoThank(); });
            Wait(1.0);
        } else if (PlaySession().idPopup == Data::POPUP_NEW_BEST) {
            With(HighScore::instance, [](HighScore& h) { h.CloseButton(); });
            Wait(1.0);
        } else if (PlaySession().idPopup == Data::POPUP_GAME_OVER) {
            ++gameOvers;
            rssAtGameOver.push_back(ResidentMiB());
            std::fprintf(stderr, "game %d over: %.1f MiB resident\n", gameOvers,
                         rssAtGameOver.back());
            With(GameOver::instance, [](GameOver& g) { g.ReSetButton(); });
            Wait(2.0);
        } else if (PlaySession().idPopup == Data::POPUP_NONE && !PlaySession().isPauseGame &&
                   !PlaySession().isGameOver) {
            StartMove();
        } else {
            Wait(0.5);
        }
    }

private:
    template <typename T, typename F>
    static void With(const engine::Ref<T>& ref, F f) {
        if (T* t = ref.get()) {
            f(*t);
        }
    }
    void Wait(double seconds) { nextAction_ = frame_ + static_cast<long>(seconds * 60); }

    void StartMove() {
        Manager* manager = Manager::instance.get();
        Cells* board = Cells::instance.get();
        Wait(0.7);
        if (!manager || !board) {
            return;
        }
        // Moves that clear a line now and then, so games end often.
        std::vector<std::pair<Block*, std::pair<int, int>>> moves, clearing;
        for (const auto& ref : manager->blocks) {
            Block* piece = ref.get();
            // The anchor is the cell under cell 0 and the piece lands a row above it, so the
            // anchors run from row -1 and each move is kept as the cell where cell 0 lands.
            for (int i = -1; piece && i < PlaySession().MATRIX_N - 1; ++i) {
                for (int j = 0; j < PlaySession().MATRIX_N; ++j) {
                    if (piece->CheckAbilitiInMatrixBlock(i, j, false)) {
                        (Clears(*board, piece->GetMatrixWorld(i + 1, j)) ? clearing : moves)
                            .push_back({piece, {i + 1, j}});
                    }
                }
            }
        }
        if (movesPerGame_ > 0 && ++movesThisGame_ > movesPerGame_) {
            movesThisGame_ = 0;
            manager->GameOverFunction();
            return;
        }
        if (moves.empty() || random_() % clearingShare_ == 0) {
            moves.insert(moves.end(), clearing.begin(), clearing.end());
        }
        if (moves.empty()) {
            // No piece fits: the game ends of itself in a moment; if it does not, it is stuck.
            if (++stepsWithoutMove_ > kStuckSteps) {
                stepsWithoutMove_ = 0;
                ++stuckGames;
                std::fprintf(stderr, "no piece fits and the game goes on (flight %d): ended\n",
                             static_cast<int>(PlaySession().isHaveRocketFly));
                manager->GameOverFunction();
            }
            return;
        }
        stepsWithoutMove_ = 0;
        const auto& [piece, cell] = moves[random_() % moves.size()];
        // The finger lifts the piece above it, grown from its tray scale to its moving scale.
        const engine::Vec2 from = piece->transform().position().xy();
        const float grown = Data::SCALE_MOVE / piece->transform().localScale.x;
        const engine::Vec2 anchorOffset = (piece->trans[0]->position().xy() - from) * grown;
        const engine::Vec2 target =
            board->transform()
                .TransformPoint(PlaySession().MatrixToPos(cell.first, cell.second))
                .xy();
        const engine::Vec2 to =
            target - anchorOffset - engine::Vec2(0, PlayerComfort::LiftDistance());
        // Touches through the game's own input: down, a move a frame, up.
        const double start = engine::Time::unscaledTime() + kFrame;
        std::ostringstream json;
        json << "[" << Touch(start, "down", from);
        for (int k = 1; k <= kMoveFrames; ++k) {
            const float along = static_cast<float>(k) / kMoveFrames;
            json << ","
                 << Touch(start + (kLiftFrames + k) * kFrame, "move", from + (to - from) * along);
        }
        json << "," << Touch(start + (kLiftFrames + kMoveFrames + 1) * kFrame, "up", to) << "]";
        script_ = engine::InputScript::Parse(json.str(), nullptr);
        backend_.SetScript(script_ ? &*script_ : nullptr);
        ++movesMade;
    }

    static std::string Touch(double t, const char* phase, engine::Vec2 at) {
        std::ostringstream out;
        out << R"({"t": )" << t << R"(, "phase": ")" << phase << R"(", "x": )" << at.x
            << R"(, "y": )" << at.y << "}";
        return out.str();
    }

    // Whether filling `cells` completes a row or a column.
    static bool Clears(const Cells& board, const std::vector<BPoint>& cells) {
        const auto filled = [&](int i, int j) {
            return board.IsActiveCell(i, j) ||
                   std::any_of(cells.begin(), cells.end(),
                               [&](const BPoint& p) { return p.x == i && p.y == j; });
        };
        for (const BPoint& p : cells) {
            bool row = true, column = true;
            for (int k = 0; k < PlaySession().MATRIX_N; ++k) {
                row = row && filled(p.x, k);
                column = column && filled(k, p.y);
            }
            if (row || column) {
                return true;
            }
        }
        return false;
    }

    static constexpr int kStuckSteps = 10;  // 7 s of steps without a move
    static constexpr double kFrame = 1.0 / 60;
    static constexpr int kLiftFrames = 8;
    static constexpr int kMoveFrames = 24;
    engine::SdlBackend& backend_;
    unsigned clearingShare_;
    int movesPerGame_;
    int movesThisGame_ = 0;
    long frame_ = 0, nextAction_ = 0;
    int stepsWithoutMove_ = 0;
    std::mt19937 random_{7};
    std::optional<engine::InputScript> script_;
};

void Play(benchmark::State& state, const char* renderer) {
    for (auto _ : state) {
        WindowGame game(renderer);
        ScriptedPlayer player(game.backend(), kClearingShareInPlay);
        double cpuMs = 0;
        const std::vector<double> frames = game.Run(
            Seconds(), [&] { player.Step(); }, [] { return false; }, cpuMs);
        ReportFrames(state, frames, cpuMs);
        state.counters["games_ended"] = player.gameOvers;
        state.counters["moves"] = player.movesMade;
        state.counters["stuck_games"] = player.stuckGames;
        std::vector<double> drawn = game.drawnFrames();
        std::sort(drawn.begin(), drawn.end());
        if (!drawn.empty()) {
            double sum = 0;
            for (double f : drawn) {
                sum += f;
            }
            state.counters["drawn_mean_ms"] = sum / static_cast<double>(drawn.size());
            state.counters["drawn_p99_ms"] =
                drawn[static_cast<std::size_t>(0.99 * static_cast<double>(drawn.size() - 1))];
            state.counters["drawn"] = static_cast<double>(drawn.size());
        }
    }
}

void GameOvers(benchmark::State& state) {
    for (auto _ : state) {
        WindowGame game("default");
        ScriptedPlayer player(game.backend(), kClearingShareInPlay, kMovesPerGame);
        double cpuMs = 0;
        constexpr double kAtMostSeconds = 1800;
        const std::vector<double> frames = game.Run(
            kAtMostSeconds, [&] { player.Step(); }, [&] { return player.gameOvers >= kGameOvers; },
            cpuMs);
        ReportFrames(state, frames, cpuMs);
        if (player.gameOvers < kGameOvers) {
            state.SkipWithError("fewer than ten games ended");
            return;
        }
        state.counters["rss_first_MiB"] = player.rssAtGameOver.front();
        state.counters["rss_last_MiB"] = player.rssAtGameOver.back();
        state.counters["x_first"] = player.rssAtGameOver.back() / player.rssAtGameOver.front();
        state.counters["stuck_games"] = player.stuckGames;
    }
}

// bench_bare_sdl's window loop; it prints its frames' times, one a line.
void Bare(benchmark::State& state, const char* renderer) {
    for (auto _ : state) {
        const std::string command = std::string(BARE_SDL_BINARY) + " --seconds " +
                                    std::to_string(Seconds()) + " --frame-times" +
                                    (std::string(renderer) == "default" ? "" : " --renderer ") +
                                    (std::string(renderer) == "default" ? "" : renderer);
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("cannot run bench_bare_sdl");
            return;
        }
        std::vector<double> frames;
        double cpuMs = 0;
        char line[64];
        while (fgets(line, sizeof line, pipe)) {
            if (std::string(line).rfind("cpu_ms ", 0) == 0) {
                cpuMs = std::atof(line + 7);
            } else {
                frames.push_back(std::atof(line));
            }
        }
        if (pclose(pipe) != 0) {
            state.SkipWithError("bench_bare_sdl failed");
            return;
        }
        ReportFrames(state, frames, cpuMs);
    }
}

BENCHMARK_CAPTURE(Play, default, "default")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Bare, default, "default")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Play, software, "software")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Bare, software, "software")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Play, opengl, "opengl")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Bare, opengl, "opengl")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Play, opengles2, "opengles2")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Bare, opengles2, "opengles2")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(GameOvers)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
