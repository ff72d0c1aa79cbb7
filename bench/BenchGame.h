#pragma once
// The play scene of the classic 10 x 10 game on the SDL backend, past the tutorial and silent,
// as the game's benchmarks run it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/TempFolder.h"
#include "board/Data.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Settings.h"
#include "infra/AudioSwitches.h"
#include "play/Manager.h"
#include "scenes/Scenes.h"

// The session of the play scene that is running.
inline GameSession& PlaySession() {
    return *Manager::instance->session;
}

class BenchGame {
public:
    // The data folder of the whole run: the preferences store keeps the first one it is given.
    static const std::string& DataFolder() {
        static TempFolder folder;
        return folder.path();
    }

    // The play scene loaded, its first frame not yet run; `settings` over the defaults.
    explicit BenchGame(engine::SdlBackendConfig config,
                       const std::map<std::string, std::string>& settings = {}) {
        engine::Settings::LoadFile(std::string(TESSERA_ASSETS_DIR) + "/settings.json");
        for (const auto& [key, value] : settings) {
            engine::Settings::Set(key, value);
        }
        engine::Resources::SetRoot(TESSERA_ASSETS_DIR);
        engine::DesktopPlatformConfig platform;
        platform.dataDir = DataFolder();
        platform_ = std::make_unique<engine::DesktopPlatform>(platform);
        engine::SetPlatform(platform_.get());
        backend_ = std::make_unique<engine::SdlBackend>(std::move(config), *platform_);
        auto session = std::make_shared<GameSession>();
        session->idTypeGame = Data::VARIANT_CLASSIC_10;
        session->Init();
        session->countHelp = 3;
        AudioSwitches::isSound = 0;
        AudioSwitches::isMusic = 0;
        scenes_ = RegisterScenes(session);
        engine::Engine::Get().LoadSceneNow("GamePlay");
    }
    ~BenchGame() {
        engine::Engine::Get().Reset();
        backend_.reset();
        engine::SetPlatform(nullptr);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::SdlBackend& backend() { return *backend_; }

private:
    std::shared_ptr<SceneSessions> scenes_;
    std::unique_ptr<engine::DesktopPlatform> platform_;
    std::unique_ptr<engine::SdlBackend> backend_;
};
