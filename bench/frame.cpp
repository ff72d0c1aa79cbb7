// Frames of the play scene (update and draw), rendered offscreen with the SDL backend's
// software renderer at 720 x 1280, on the screens that draw the most. Each scene runs a fixed
// number of frames, each timed by the CPU time of the thread that runs it (the main thread:
// a loaded machine's waits do not count). Reported per scene, in milliseconds: the mean (the
// Time column), the median, the 99th percentile and the worst frame; x_budget is the worst
// frame's share of a 60 fps frame (16.7 ms): 1 uses the whole budget.
//   Idle:        the play screen with nothing moving (nothing new is drawn), 10 s: well
//                before the test interstitial shown after 90 s without a touch.
//   IdleDrawn:   the same screen drawn every frame.
//   DragPreview: a full board but for a 2 x 2 hole, a 2 x 2 piece dragged over it with its
//                preview shadows and the cracks of the lines it would complete.
//   GameOver:    the game-over moment from its first frame: the end blocks and label, then
//                the game-over screen dimming the board and pulsing in, and open a while.
//   NewBest:     the same for a game that beat the best: the new-best screen and its
//                celebration open over the game-over screen.
//   GameOverAgain: GameOver for the second game of the run, whose texts were drawn for the
//                first (as in any game after a first one: the texts' pictures are kept in the
//                cache folder). Every scene starts without them: the others draw the popup's
//                texts for the first time.
// Alternated runs: --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "board/Block.h"
#include "board/Cells.h"
#include "engine/core/GameObject.h"
#include "play/GameOver.h"
#include "play/Manager.h"
#include "scenes/BlockTemplates.h"

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kSquareShape = 9;  // 2 x 2
constexpr int kBeatenBest = 1234;

// The play scene on the 10 x 10 board after its start-up animations, past the tutorial,
// drawn offscreen; the texts' pictures not drawn yet.
class PlayScreen {
public:
    PlayScreen() : game_(RemoveTexts(), {}) { Seconds(3); }
    engine::SdlBackend& backend() { return game_.backend(); }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += kStep) {
            backend().Frame(kStep);
        }
    }

private:
    static engine::SdlBackendConfig RemoveTexts() {
        std::filesystem::remove(BenchGame::DataFolder() + "/cache/texts.cache");
        return {.offscreen = true};
    }
    BenchGame game_;
};

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The value below which `share` of the sorted `values` lie.
double Percentile(const std::vector<double>& sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

// Runs the benchmark's frames (its iteration count), each drawn anew when `forced`, timing each.
void MeasureFrames(benchmark::State& state, PlayScreen& screen, bool forced) {
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        if (forced) {
            screen.backend().ForceRedraw();
        }
        const double start = ThreadCpuMs();
        screen.backend().Frame(kStep);
        const double spent = ThreadCpuMs() - start;
        state.SetIterationTime(spent / 1e3);
        frames.push_back(spent);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["worst_ms"] = frames.back();
    state.counters["x_budget"] = frames.back() / kBudgetMs;
    state.counters["sdl_calls"] = static_cast<double>(screen.backend().LastDrawCalls());
}

void Idle(benchmark::State& state) {
    PlayScreen screen;
    MeasureFrames(state, screen, false);
}

void IdleDrawn(benchmark::State& state) {
    PlayScreen screen;
    MeasureFrames(state, screen, true);
}

void DragPreview(benchmark::State& state) {
    PlayScreen screen;
    Cells& board = *Cells::instance;
    for (const auto& piece : Manager::instance->blocks) {
        engine::Destroy(&piece->gameObject());
    }
    Manager::instance->blocks.clear();
    board.ResetCells();
    for (int i = 0; i < PlaySession().MATRIX_N; ++i) {
        for (int j = 0; j < PlaySession().MATRIX_N; ++j) {
            if (i > 1 || j > 1) {
                board.SetActiveCell(true, (i + j) % 6, 1, i, j);
            }
        }
    }
    Block* piece = InstantiateInSession(*BlockTemplates()[kSquareShape], Manager::instance->session,
                                        Manager::instance->bot.get());
    piece->SetTransform(PlaySession().POS_BLOCK_BOT[1],
                        engine::Vec3::One() * PlaySession().SCALE_BOT);
    piece->idPosInBot = 1;
    screen.Seconds(kStep);
    piece->Down(piece->transform().position().xy());
    screen.Seconds(0.5);
    const engine::Vec2 anchorOffset =
        piece->trans[0]->position().xy() - piece->transform().position().xy();
    piece->Drag(board.transform().TransformPoint(PlaySession().MatrixToPos(0, 0)).xy() -
                anchorOffset - engine::Vec2(0, 2.6f));
    screen.Seconds(0.5);
    MeasureFrames(state, screen, true);
}

// The game ends on a partly filled board; `beatBy` positive: with that many points more than
// the best (which an earlier scene of the run may have raised), so the game beats it.
void EndGame(int beatBy) {
    Cells& board = *Cells::instance;
    for (int i = 0; i < PlaySession().MATRIX_N; ++i) {
        for (int j = 0; j < PlaySession().MATRIX_N; ++j) {
            if ((i * 7 + j * 3) % 5 < 3) {
                board.SetActiveCell(true, (i + j) % 6, 1, i, j);
            }
        }
    }
    if (beatBy > 0) {
        Manager::instance->SetScore(Manager::instance->bestScore + beatBy);
    }
    Manager::instance->GameOverFunction();
}

// The frames from the end of a game on.
void EndOfGame(benchmark::State& state, int beatBy) {
    PlayScreen screen;
    EndGame(beatBy);
    MeasureFrames(state, screen, false);
}

void GameOverAgain(benchmark::State& state) {
    constexpr double kScreenOpenSeconds = 4;
    PlayScreen screen;
    EndGame(0);
    screen.Seconds(kScreenOpenSeconds);
    GameOver::instance->ReSetButton();
    screen.Seconds(3);
    EndGame(0);
    MeasureFrames(state, screen, false);
}

void GameOver(benchmark::State& state) {
    EndOfGame(state, 0);
}

void NewBest(benchmark::State& state) {
    EndOfGame(state, kBeatenBest);
}

constexpr int kSecondsOf = 60;  // frames per second
BENCHMARK(Idle)->Iterations(10 * kSecondsOf)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(IdleDrawn)->Iterations(5 * kSecondsOf)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DragPreview)->Iterations(5 * kSecondsOf)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GameOver)->Iterations(8 * kSecondsOf)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GameOverAgain)
    ->Iterations(8 * kSecondsOf)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(NewBest)->Iterations(12 * kSecondsOf)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
