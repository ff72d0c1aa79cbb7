// The board's hot paths in the real game objects, each beside a bitboard reference written
// here (the board and a shape as 128-bit masks): the counter "x_bitboard" is how many times
// slower the game is than that limit, in the same run.
//   BM_FitScan/<shape>: CheckAbilitiInMatrixBlock over all 100 anchors of a half-filled 10 x 10.
//   BM_DropDoubleClear: one drop of a 2 x 2 piece that completes a row and a column (target
//     change with its preview, fill, line test, score, clearing wave scheduled).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/TempFolder.h"
#include "board/Block.h"
#include "board/Cells.h"
#include "board/Data.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "infra/AudioSwitches.h"
#include "play/Manager.h"
#include "scenes/BlockTemplates.h"
#include "scenes/GamePlayScene.h"

namespace {

using Mask = unsigned __int128;
using Clock = std::chrono::steady_clock;
constexpr int kN = 10;

Mask Bit(int i, int j) {
    return Mask{1} << (i * kN + j);
}

// The session of the play scene that is running.
GameSession& PlaySession() {
    return *Manager::instance->session;
}

// The play scene on the 10 x 10 board, built and faded in, silent.
class World {
public:
    static World& Get() {
        static World world;
        return world;
    }
    Cells& board() { return *Cells::instance; }
    engine::HeadlessBackend& backend() { return *backend_; }

    // A piece of `shape` in the middle tray slot, started.
    Block* Deal(int shape) {
        Block* piece = InstantiateInSession(*BlockTemplates()[shape], Manager::instance->session,
                                            Manager::instance->bot.get());
        piece->SetTransform(PlaySession().POS_BLOCK_BOT[1],
                            engine::Vec3::One() * PlaySession().SCALE_BOT);
        piece->idPosInBot = 1;
        backend_->Frames(1);
        return piece;
    }

    // A fixed, roughly half-filled board, also as a mask.
    Mask FillHalf() {
        Mask mask = 0;
        board().ResetCells();
        for (int i = 0; i < kN; ++i) {
            for (int j = 0; j < kN; ++j) {
                if ((i * 7 + j * 3) % 5 < 2) {
                    board().SetActiveCell(true, 0, Cell::STATUS_FILLED, i, j);
                    mask |= Bit(i, j);
                }
            }
        }
        return mask;
    }

private:
    World() {
        engine::HeadlessConfig config;
        config.dataDir = folder_.path();
        backend_ = std::make_unique<engine::HeadlessBackend>(config);
        auto session = std::make_shared<GameSession>();
        session->idTypeGame = Data::VARIANT_CLASSIC_10;
        session->Init();
        session->countHelp = 3;
        AudioSwitches::isSound = 0;
        engine::Engine::Get().RegisterScene("GamePlay", [session] { BuildGamePlayScene(session); });
        engine::Engine::Get().LoadSceneNow("GamePlay");
        backend_->Seconds(2.5);
        for (const auto& piece : Manager::instance->blocks) {
            engine::Destroy(&piece->gameObject());
        }
        Manager::instance->blocks.clear();
        backend_->Frames(1);
    }
    TempFolder folder_;  // the game's data folder; outlives the backend
    std::unique_ptr<engine::HeadlessBackend> backend_;
};

// A shape as a mask at its lowest row and column, and where that corner lies from an anchor.
struct ShapeMask {
    Mask mask = 0;
    int rowOffset = 0;  // from the anchor's row (the target is one row above the anchor)
    int columnOffset = 0;
    int height = 0;
    int width = 0;

    explicit ShapeMask(const Block& piece) {
        int minRow = 99, minColumn = 99, maxRow = -99, maxColumn = -99;
        for (const BPoint& p : piece.matrixLocal) {
            minRow = std::min(minRow, p.x);
            minColumn = std::min(minColumn, p.y);
            maxRow = std::max(maxRow, p.x);
            maxColumn = std::max(maxColumn, p.y);
        }
        for (const BPoint& p : piece.matrixLocal) {
            mask |= Bit(p.x - minRow, p.y - minColumn);
        }
        rowOffset = minRow + 1;
        columnOffset = minColumn;
        height = maxRow - minRow + 1;
        width = maxColumn - minColumn + 1;
    }

    // The shape's cells for anchor (i, j), or nothing when a cell falls off the board.
    bool At(int i, int j, Mask& placed) const {
        const int row = i + rowOffset, column = j + columnOffset;
        if (row < 0 || column < 0 || row + height > kN || column + width > kN) {
            return false;
        }
        placed = mask << (row * kN + column);
        return true;
    }
    bool Fits(int i, int j, Mask board) const {
        Mask placed;
        return At(i, j, placed) && (placed & board) == 0;
    }
};

int BitboardScan(const ShapeMask& shape, Mask board) {
    int fits = 0;
    for (int i = 0; i < kN; ++i) {
        for (int j = 0; j < kN; ++j) {
            fits += shape.Fits(i, j, board) ? 1 : 0;
        }
    }
    return fits;
}

// Seconds per call of `work`, timed over enough calls to be steady.
template <class Work>
double SecondsPerCall(Work work) {
    constexpr int kCalls = 200000;
    const auto start = Clock::now();
    for (int k = 0; k < kCalls; ++k) {
        work();
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / kCalls;
}

void BM_FitScan(benchmark::State& state) {
    World& world = World::Get();
    Block* piece = world.Deal(static_cast<int>(state.range(0)));
    const Mask board = world.FillHalf();
    int fits = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        fits = 0;
        for (int i = 0; i < kN; ++i) {
            for (int j = 0; j < kN; ++j) {
                fits += piece->CheckAbilitiInMatrixBlock(i, j, false) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(fits);
    }
    const double perScan = std::chrono::duration<double>(Clock::now() - start).count() /
                           static_cast<double>(state.iterations());

    const ShapeMask shape(*piece);
    if (BitboardScan(shape, board) != fits) {
        state.SkipWithError("the bitboard reference disagrees with the board");
    }
    Mask volatile sink = board;
    const double reference =
        SecondsPerCall([&] { benchmark::DoNotOptimize(BitboardScan(shape, sink)); });
    state.counters["x_bitboard"] = perScan / reference;
    state.SetItemsProcessed(state.iterations() * kN * kN);
    engine::Destroy(&piece->gameObject());
    world.backend().Frames(1);
}
BENCHMARK(BM_FitScan)->DenseRange(0, kShapeCount - 1);

// The same drop on masks (the piece lands with cell 0 on (0, 0): anchor row -1): fit, fill,
// full rows and columns, clear.
int BitboardDrop(const ShapeMask& shape, Mask& board) {
    Mask placed;
    if (!shape.At(-1, 0, placed) || (placed & board) != 0) {  // cells from row 0 up
        return 0;
    }
    board |= placed;
    const Mask row0 = (Mask{1} << kN) - 1;
    Mask column0 = 0;
    for (int i = 0; i < kN; ++i) {
        column0 |= Bit(i, 0);
    }
    Mask cleared = 0;
    int lines = 0;
    for (int k = 0; k < kN; ++k) {
        const Mask row = row0 << (k * kN), column = column0 << k;
        if ((board & row) == row && (placed & row) != 0) {
            cleared |= row;
            ++lines;
        }
        if ((board & column) == column && (placed & column) != 0) {
            cleared |= column;
            ++lines;
        }
    }
    board &= ~cleared;
    return lines;
}

void BM_DropDoubleClear(benchmark::State& state) {
    World& world = World::Get();
    Cells& board = world.board();
    double timed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.ResetCells();
        for (int k = 2; k < kN; ++k) {
            board.SetActiveCell(true, 0, Cell::STATUS_FILLED, 0, k);
            board.SetActiveCell(true, 0, Cell::STATUS_FILLED, k, 0);
        }
        Block* piece = world.Deal(9);  // 2 x 2
        piece->isEffectMove = true;    // as after its lift
        const engine::Vec2 anchorOffset =
            piece->trans[0]->position().xy() - piece->transform().position().xy();
        const engine::Vec2 target =
            board.transform().TransformPoint(PlaySession().MatrixToPos(0, 0)).xy() - anchorOffset -
            engine::Vec2(0, 2.6f);
        const int scoreBefore = Manager::instance->score;
        state.ResumeTiming();

        const auto start = Clock::now();
        piece->Drag(target);
        piece->Up();
        timed += std::chrono::duration<double>(Clock::now() - start).count();

        state.PauseTiming();
        if (Manager::instance->score - scoreBefore != 216 + 4) {
            state.SkipWithError("the drop did not clear a row and a column");
        }
        world.backend().Seconds(2.0);  // the wave and its bursts play out
        state.ResumeTiming();
    }
    Block* square = world.Deal(9);
    const ShapeMask shape(*square);
    engine::Destroy(&square->gameObject());
    world.backend().Frames(1);
    Mask start = 0;
    for (int k = 2; k < kN; ++k) {
        start |= Bit(0, k) | Bit(k, 0);
    }
    const double reference = SecondsPerCall([&] {
        Mask bits = start;
        benchmark::DoNotOptimize(BitboardDrop(shape, bits));
        benchmark::DoNotOptimize(bits);
    });
    state.counters["x_bitboard"] = timed / static_cast<double>(state.iterations()) / reference;
}
BENCHMARK(BM_DropDoubleClear)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
