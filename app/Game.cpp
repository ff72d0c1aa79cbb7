#include "app/Game.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "ads/TestKestrinActivity.h"
#include "app/FrameLoop.h"
#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/SdkFakes.h"
#include "engine/platform/Settings.h"
#include "engine/storage/EngineStorage.h"
#include "engine/storage/LogFile.h"
#include "infra/GameRandom.h"
#include "infra/PlayerPrefs.h"
#include "infra/Product.h"
#include "play/Manager.h"
#include "play/StateDump.h"
#include "scenes/Assets.h"
#include "scenes/Scenes.h"
#include "scenes/art/SpriteNames.h"

// The backend and platform of this build: the browser page, or the SDL window on a desktop.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebPlatform.h"
#include "engine/backends/web/WebStorage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"
using GameBackend = engine::WebBackend;
using GamePlatform = engine::WebPlatform;
// The page's run goes on after RunGame has returned: what it holds lives as long as the page.
#define RUN_LIFETIME static
#else
#include "engine/backends/sdl/SdlBackend.h"
using GameBackend = engine::SdlBackend;
using GamePlatform = engine::DesktopPlatform;
#define RUN_LIFETIME
#endif

namespace {

constexpr int kRefused = 2;  // the start was refused: bad options, nothing read or written

// The first scene's game: that of --variant, or the initial values (the scenes choose).
SessionRef FirstSession(const GameOptions& options) {
    return GameSession::Start(options.variant.value_or(Data::VARIANT_NONE));
}

// The loading scene, or with --variant the play scene of that variant at once (replays,
// tests), or with --menu the menu.
const char* FirstScene(const GameOptions& options) {
    if (options.startInMenu) {
        return "Menu";
    }
    return options.variant ? "GamePlay" : "Loading";
}

// Defaults, then the player's own file in the data folder (skipped when missing or damaged),
// then --settings. Why the named file cannot be used, or empty.
std::string LoadSettings(const GameOptions& options, const std::string& assets,
                         const engine::DesktopPlatformConfig& platformConfig) {
    engine::Settings::LoadFile(assets + "/settings.json");
    // The data folder's settings may name the device, so they are read before the platform
    // that keeps the identifier is made (and makes the folders).
    const std::string dataFolder = engine::DesktopPlatform::FoldersOf(platformConfig).data;
    engine::Settings::LoadFile(dataFolder + "/settings.json");
    if (options.settingsFile.empty()) {
        return "";
    }
    if (!std::filesystem::is_regular_file(options.settingsFile)) {
        return "there is no settings file " + options.settingsFile;
    }
    std::string problem;
    engine::Settings::LoadFile(options.settingsFile, &problem);
    return problem;
}

// A start on folders that cannot work would play without a tutorial or save nothing, and may
// store that; such a start is refused before anything is read or written. The reason, or empty.
std::string ProblemWithFolders(const GameOptions& options, const std::string& assets) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(assets + "/settings.json", error)) {
        return "the assets folder " + assets + " does not exist or holds no settings.json";
    }
    if (!options.dataDir.empty() && std::filesystem::exists(options.dataDir, error) &&
        !std::filesystem::is_directory(options.dataDir, error)) {
        return "the data folder " + options.dataDir + " is not a folder";
    }
    return "";
}

// The script of --script; nullopt, with the reason in `problem`, when it cannot be used.
std::optional<engine::InputScript> ReadScript(const std::string& path, std::string& problem) {
    std::ifstream in(path);
    if (!in) {
        problem = "cannot read the script " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto script = engine::InputScript::Parse(text.str(), &why);
    if (!script) {
        problem = "the script " + path + " is not usable: " + why;
    }
    return script;
}

// Every reason to refuse the start, checked before the platform makes a folder: a refused start
// stores nothing. Reads the settings and the script. The reason, or empty.
std::string ProblemWithStart(const GameOptions& options, const std::string& assets,
                             const engine::DesktopPlatformConfig& platformConfig,
                             std::optional<engine::InputScript>& script) {
    std::string problem = ProblemWithFolders(options, assets);
    if (problem.empty()) {
        problem = LoadSettings(options, assets, platformConfig);
    }
    if (problem.empty() && !options.script.empty()) {
        script = ReadScript(options.script, problem);
    }
    return problem;
}

// While the game runs, the log file in the data folder records every line, those written
// before it was opened too.
class LogFileInUse {
public:
    explicit LogFileInUse(const std::string& dataFolder)
        : file_(std::make_shared<engine::LogFile>(dataFolder + "/" + Product::kLogFile)) {
        engine::Log::SetRecord([file = file_](const engine::LogLine& line) { file->Append(line); });
    }
    ~LogFileInUse() { engine::Log::SetRecord({}); }
    LogFileInUse(const LogFileInUse&) = delete;
    LogFileInUse& operator=(const LogFileInUse&) = delete;

private:
    std::shared_ptr<engine::LogFile> file_;
};

#ifdef __EMSCRIPTEN__
// The page's scenes: they run on after RunGame has returned, as long as the page.
std::shared_ptr<SceneSessions> pageScenes;

// The page's hooks for its tests and tools: window.tesseraState() returns what --dump-state
// writes, for the state of that moment; window.tesseraWorldToPage(x, y) the page point where a
// world point is shown; window.tesseraUiToPage(name) the page point of a UI element's centre.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_state() {
    static std::string text;
    const GameSession* session = pageScenes ? pageScenes->Current() : nullptr;
    text = session ? DumpGameState(*session) : "{}";
    return text.c_str();
}

// Where the main camera shows world point (x, y), as a fraction of the canvas from its top left:
// axis 0 across, 1 down.
extern "C" EMSCRIPTEN_KEEPALIVE double tessera_world_to_canvas(float x, float y, int axis) {
    const engine::Vec2 screen = engine::WorldToScreenPoint({x, y});
    return axis == 0 ? screen.x / engine::Screen::width() : 1 - screen.y / engine::Screen::height();
}

// The centre of the active UI element named `name` as tessera_world_to_canvas gives a point;
// -1 when there is none on an enabled canvas.
extern "C" EMSCRIPTEN_KEEPALIVE double tessera_ui_to_canvas(const char* name, int axis) {
    const engine::GameObject* element = engine::GameObject::Find(name);
    const auto placement = element ? engine::PlacementOf(*element) : std::nullopt;
    if (!placement) {
        return -1;
    }
    const engine::Vec2 screen = placement->toScreen.Apply(placement->rect.center());
    return axis == 0 ? screen.x / engine::Screen::width() : 1 - screen.y / engine::Screen::height();
}

// clang-format off
EM_JS(void, tessera_publish_state, (), {
    window.tesseraState = () => UTF8ToString(_tessera_state());
    const toPage = (across, down) => {
        const box = Module["canvas"].getBoundingClientRect();
        return {x: box.left + box.width * across, y: box.top + box.height * down};
    };
    window.tesseraWorldToPage = (x, y) =>
        toPage(_tessera_world_to_canvas(x, y, 0), _tessera_world_to_canvas(x, y, 1));
    window.tesseraUiToPage = (name) => {
        const size = lengthBytesUTF8(String(name)) + 1;
        const text = _malloc(size);
        stringToUTF8(String(name), text, size);
        const across = _tessera_ui_to_canvas(text, 0), down = _tessera_ui_to_canvas(text, 1);
        _free(text);
        return across < 0 ? null : toPage(across, down);
    };
});
// clang-format on

// Starts the game in the page: from here on the page's animation frames run it, after main()
// has returned, and keep the backend.
void PlayInPage(std::unique_ptr<engine::Backend> backend, const GameOptions& options) {
    pageScenes = RegisterScenes(FirstSession(options));
    engine::Engine::Get().LoadSceneNow(FirstScene(options));
    tessera_publish_state();
    RunInPage(std::move(backend));
}
#else
bool WriteState(const std::string& path, const GameSession& session) {
    std::ofstream out(path, std::ios::trunc);
    out << DumpGameState(session) << "\n";
    if (!out) {
        std::cerr << "tessera: cannot write the state to " << path << "\n";
        return false;
    }
    return true;
}

// Runs the game in `backend` and writes the screenshot and the state; 0 when all went well.
int Play(engine::Backend& backend, const GameOptions& options,
         std::optional<engine::InputScript>& script) {
    const std::shared_ptr<SceneSessions> scenes = RegisterScenes(FirstSession(options));
    engine::Engine::Get().LoadSceneNow(FirstScene(options));
    if (options.offscreen) {
        RunOffscreen(backend, *options.seconds, script ? &*script : nullptr);
    } else {
        RunInWindow(backend, options.seconds, script ? &*script : nullptr);
    }
    backend.Suspend();
    StoreGeneratedAssets();  // what this run drew, for the next start
    if (!options.screenshot.empty() && !backend.SaveScreenshot(options.screenshot)) {
        return 1;
    }
    if (!options.dumpState.empty() && !WriteState(options.dumpState, *scenes->Current())) {
        return 1;
    }
    return 0;
}
#endif

}  // namespace

std::string AssetsFolder(const GameOptions& options) {
    if (!options.assetsDir.empty()) {
        return options.assetsDir;
    }
    if (const char* fromEnvironment = std::getenv("TESSERA_ASSETS");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    // Installed (cmake --install, the Debian package): beside the binary's folder.
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = binary.parent_path() / TESSERA_INSTALLED_ASSETS;
        if (std::filesystem::is_regular_file(installed / "settings.json", error)) {
            return installed.lexically_normal().string();
        }
    }
    return TESSERA_ASSETS_DIR;
}

int ResetAdvertisingId(const GameOptions& options) {
    engine::DesktopPlatformConfig config;
    config.dataDir = options.dataDir;
    config.folderName = Product::kDataFolder;
    engine::DesktopPlatform platform(config);
    engine::SetPlatform(&platform);
    engine::EngineStorage::Unload();
    engine::ResetInstallationAdvertisingId();
    engine::SetPlatform(nullptr);
    std::cout << "tessera: this installation has a new advertising identifier\n";
    return 0;
}

int RunGame(const GameOptions& options) {
    const std::string assets = AssetsFolder(options);
    engine::DesktopPlatformConfig platformConfig;
    platformConfig.dataDir = options.dataDir;
    platformConfig.folderName = Product::kDataFolder;
#ifdef __EMSCRIPTEN__
    if (platformConfig.dataDir.empty()) {
        platformConfig.dataDir = engine::WebStorage::kDataFolder;
    }
#endif
    platformConfig.deviceId = options.deviceId;
    platformConfig.launchBrowser = !options.offscreen;
    std::optional<engine::InputScript> script;
    std::string problem = ProblemWithStart(options, assets, platformConfig, script);
    if (!problem.empty()) {
        std::cerr << "tessera: " << problem << "; not starting\n";
        return kRefused;
    }
    RUN_LIFETIME GamePlatform platform(platformConfig);
    if (!std::filesystem::is_directory(platform.PersistentDataPath())) {
        std::cerr << "tessera: the data folder " << platform.PersistentDataPath()
                  << " cannot be made; not starting\n";
        return kRefused;
    }
    RUN_LIFETIME const LogFileInUse logFile(platform.PersistentDataPath());
    engine::Resources::SetRoot(assets);
    engine::SetPlatform(&platform);
    if (options.seed) {
        GameRandom::Seed(*options.seed);
    }
    // The built-in test ad network and Android activity: adverts run their length by
    // themselves (a video then pays out) and close when the player (or, unattended, the advert
    // itself) closes them.
    const float advertSeconds = engine::TestAdSettings::DesktopAdvertSeconds();
    engine::DefaultFakeSdks().ads.settings.advertSeconds = advertSeconds;
    RUN_LIFETIME TestKestrinActivity kestrin;  // the regional ad code's stand-in
    kestrin.settings.advertSeconds = advertSeconds;
    platform.SetActivity(&kestrin);
    Manager::developerKeys = options.developerKeys;
    engine::DefaultFakeSdks().social.deferredLink = options.deepLink;
    engine::DefaultFakeSdks().review.prompt = Product::kReviewPrompt;
    engine::DefaultFakeSdks().review.art = {SpriteNames::PANEL, SpriteNames::BUTTON_ORANGE,
                                            SpriteNames::BUTTON_GREY};

    int exitCode = 1;
    try {
        auto backend = std::make_unique<GameBackend>(
            engine::SdlBackendConfig{.offscreen = options.offscreen,
                                     .width = options.width,
                                     .height = options.height,
                                     .sizeGiven = options.sizeGiven,
                                     .title = Product::kName,
                                     .advertArt = {.panel = SpriteNames::PANEL,
                                                   .barBack = SpriteNames::BAR_BACK,
                                                   .barFill = SpriteNames::BAR_FILL,
                                                   .closeButton = SpriteNames::ICON_CLOSE,
                                                   .videoPicture = SpriteNames::ICON_PLAY,
                                                   .interPicture = SpriteNames::LOGO}},
            platform);
#ifdef __EMSCRIPTEN__
        PlayInPage(std::move(backend), options);
        return 0;
#else
        exitCode = Play(*backend, options, script);
        // Every component's OnDestroy runs while the audio device and the platform still exist.
        engine::Engine::Get().Reset();
        // Callers flush after each change; this keeps a change whose flush failed or was
        // forgotten. The backend then closes the window and stops the audio.
        Utilities::PlayerPrefs::Flush();
        engine::EngineStorage::Save();
#endif
    } catch (const std::runtime_error& failure) {
        std::cerr << "tessera: " << failure.what() << "\n";
    }
    StopGeneratedAssets();  // however the run ended: no worker may outlive it
    engine::SetPlatform(nullptr);
    return exitCode;
}
