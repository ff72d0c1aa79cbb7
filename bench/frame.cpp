// CPU time of one frame of the play scene (update and draw), rendered offscreen with the SDL
// backend's software renderer at 720 x 1280.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Settings.h"
#include "scenes/Scenes.h"

namespace {

void PlaySceneFrame(benchmark::State& state) {
    std::string dataDir =
        (std::filesystem::temp_directory_path() / "tessera-bench-XXXXXX").string();
    if (!mkdtemp(dataDir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Settings::LoadFile(std::string(TESSERA_ASSETS_DIR) + "/settings.json");
    engine::Resources::SetRoot(TESSERA_ASSETS_DIR);
    engine::DesktopPlatformConfig config;
    config.dataDir = dataDir;
    engine::DesktopPlatform platform(config);
    engine::SetPlatform(&platform);
    {
        engine::SdlBackend backend({.offscreen = true}, platform);
        RegisterScenes();
        engine::Engine::Get().LoadSceneNow("GamePlay");
        backend.Frame(1.0 / 60);  // first frame: Start calls, textures made
        for (auto _ : state) {
            backend.Frame(1.0 / 60);
        }
        engine::Engine::Get().Reset();
    }
    engine::SetPlatform(nullptr);
    std::filesystem::remove_all(dataDir);
}

BENCHMARK(PlaySceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
