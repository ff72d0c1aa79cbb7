// CPU time of one frame of the play scene (update and draw), rendered offscreen with the SDL
// backend's software renderer at 720 x 1280, on the screens that draw the most. The counter
// "x_budget" is the frame's share of a 60 fps frame (16.7 ms): 1 uses the whole budget.
//   Idle:        the play screen with nothing moving (nothing new is drawn).
//   IdleDrawn:   the same screen drawn anyway.
//   DragPreview: a full board but for a 2 x 2 hole, a 2 x 2 piece dragged over it with its
//                preview shadows and the cracks of the lines it would complete.
//   GameOver:    the board at the game-over moment, its end blocks and label.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "board/Block.h"
#include "board/Cells.h"
#include "board/Data.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Settings.h"
#include "play/Manager.h"
#include "scenes/BlockTemplates.h"
#include "scenes/Scenes.h"

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kBudgetSeconds = 1.0 / 60;
constexpr int kSquareShape = 9;  // 2 x 2

// One data folder for the whole run: the preferences store keeps the first one it is given.
class DataFolder {
public:
    static const std::string& Path() {
        static DataFolder folder;
        return folder.path_;
    }

private:
    DataFolder() {
        if (!mkdtemp(path_.data())) {
            std::abort();
        }
    }
    ~DataFolder() { std::filesystem::remove_all(path_); }
    std::string path_ = (std::filesystem::temp_directory_path() / "tessera-bench-XXXXXX").string();
};

// The play scene on the 10 x 10 board after its start-up animations, past the tutorial,
// drawn offscreen.
class PlayScreen {
public:
    PlayScreen() {
        engine::Settings::LoadFile(std::string(TESSERA_ASSETS_DIR) + "/settings.json");
        engine::Resources::SetRoot(TESSERA_ASSETS_DIR);
        engine::DesktopPlatformConfig config;
        config.dataDir = DataFolder::Path();
        platform_ = std::make_unique<engine::DesktopPlatform>(config);
        engine::SetPlatform(platform_.get());
        backend_ = std::make_unique<engine::SdlBackend>(engine::SdlBackendConfig{.offscreen = true},
                                                        *platform_);
        Data::idTypeGame = Data::VARIANT_CLASSIC_10;
        Data::Init();
        Data::isSound = 0;
        Data::isMusic = 0;
        Data::countHelp = 3;
        RegisterScenes();
        engine::Engine::Get().LoadSceneNow("GamePlay");
        Seconds(3);
    }
    ~PlayScreen() {
        engine::Engine::Get().Reset();
        backend_.reset();
        engine::SetPlatform(nullptr);
    }
    engine::SdlBackend& backend() { return *backend_; }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += kStep) {
            backend_->Frame(kStep);
        }
    }

private:
    std::unique_ptr<engine::DesktopPlatform> platform_;
    std::unique_ptr<engine::SdlBackend> backend_;
};

void Report(benchmark::State& state, PlayScreen& screen, double seconds) {
    state.counters["x_budget"] = seconds / static_cast<double>(state.iterations()) / kBudgetSeconds;
    state.counters["sdl_calls"] = static_cast<double>(screen.backend().LastDrawCalls());
}

// Runs frames, each drawn when `drawn`, and reports their cost.
void MeasureFrames(benchmark::State& state, PlayScreen& screen, bool drawn) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (drawn) {
            screen.backend().ForceRedraw();
        }
        screen.backend().Frame(kStep);
    }
    Report(state, screen,
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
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
    for (int i = 0; i < Data::MATRIX_N; ++i) {
        for (int j = 0; j < Data::MATRIX_N; ++j) {
            if (i > 1 || j > 1) {
                board.SetActiveCell(true, (i + j) % 6, 1, i, j);
            }
        }
    }
    Block* piece =
        engine::Instantiate(*BlockTemplates()[kSquareShape], Manager::instance->bot.get());
    piece->SetTransform(Data::POS_BLOCK_BOT[1], engine::Vec3::One() * Data::SCALE_BOT);
    piece->idPosInBot = 1;
    screen.Seconds(kStep);
    piece->Down(piece->transform().position().xy());
    screen.Seconds(0.5);
    const engine::Vec2 anchorOffset =
        piece->trans[0]->position().xy() - piece->transform().position().xy();
    piece->Drag(board.transform().TransformPoint(Data::MatrixToPos(0, 0)).xy() - anchorOffset -
                engine::Vec2(0, 2.6f));
    screen.Seconds(0.5);
    MeasureFrames(state, screen, true);
}

void GameOver(benchmark::State& state) {
    PlayScreen screen;
    Cells& board = *Cells::instance;
    for (int i = 0; i < Data::MATRIX_N; ++i) {
        for (int j = 0; j < Data::MATRIX_N; ++j) {
            if ((i * 7 + j * 3) % 5 < 3) {
                board.SetActiveCell(true, (i + j) % 6, 1, i, j);
            }
        }
    }
    Manager::instance->GameOverFunction();
    screen.Seconds(1);
    MeasureFrames(state, screen, true);
}

BENCHMARK(Idle)->Unit(benchmark::kMillisecond);
BENCHMARK(IdleDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(DragPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(GameOver)->Unit(benchmark::kMillisecond);

}  // namespace
