#include "engine/backends/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/backends/web/WebStorage.h"
#include "engine/core/Log.h"
#include "engine/platform/Sdk.h"

namespace {

engine::WebBackend* current = nullptr;

// The canvas's size in CSS pixels: the window's size in points.
engine::SdlBackendConfig AtTheCanvas(engine::SdlBackendConfig config) {
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS &&
        width >= 1 && height >= 1) {
        config.width = static_cast<int>(std::lround(width));
        config.height = static_cast<int>(std::lround(height));
    }
    config.fixedBounds = engine::WindowRect{0, 0, config.width, config.height};
    config.audioAfterFirstFrame = true;
    return config;
}

// clang-format off
EM_JS(void, tessera_watch_page, (), {
    const hidden = () => _tessera_page_shown(0);
    document.addEventListener("visibilitychange", () => _tessera_page_shown(document.hidden ? 0 : 1));
    window.addEventListener("pagehide", hidden);
    window.addEventListener("freeze", hidden);
});

// What the page sounds: the mixer's report (tessera_audio) and the state of the Web Audio
// context SDL plays through ("none" before SDL made one).
EM_JS(void, tessera_publish_audio, (), {
    window.tesseraAudio = () => {
        const heard = JSON.parse(UTF8ToString(_tessera_audio()));
        const context = Module["SDL2"] && Module["SDL2"].audioContext;
        heard.context = context ? context.state : "none";
        return heard;
    };
});

EM_JS(void, tessera_announce_ready, (), {
    window.tesseraReady = true;
    window.dispatchEvent(new Event("tessera-ready"));
});
// clang-format on

}  // namespace

// {"loops": [{"player", "volume"}], "sounds": {clip: count}}: the looping players the mixer
// sounds now and the one-shots it started so far; both empty while the game is silent.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_audio() {
    static std::string text;
    text = current ? current->AudioReport() : "{}";
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void tessera_page_shown(int shown) {
    if (!current) {
        return;
    }
    if (shown) {
        current->Resume();
    } else {
        current->Suspend();
    }
}

namespace engine {

WebBackend::WebBackend(SdlBackendConfig config, DesktopPlatform& platform)
    : sdl_(AtTheCanvas(std::move(config)), platform) {
    WebStorage::Install();
    previousShare_ = std::exchange(InstalledSdks().share, &share_);
    current = this;
    tessera_watch_page();
    tessera_publish_audio();
}

std::string WebBackend::AudioReport() const {
    nlohmann::json loops = nlohmann::json::array();
    nlohmann::json sounds = nlohmann::json::object();
    if (const SdlAudioDevice* audio = sdl_.audio()) {
        for (const SoundingLoop& loop : audio->SoundingLoops()) {
            loops.push_back({{"player", loop.player}, {"volume", loop.volume}});
        }
        for (const auto& [clip, count] : audio->OneShotsStarted()) {
            sounds[clip] = count;
        }
    }
    return nlohmann::json{{"loops", loops}, {"sounds", sounds}}.dump();
}

WebBackend::~WebBackend() {
    current = nullptr;
    if (InstalledSdks().share == &share_) {
        InstalledSdks().share = previousShare_;
    }
}

void WebBackend::Frame(double seconds, bool draw) {
    sdl_.Frame(seconds, draw);
    if (!announced_ && draw) {
        announced_ = true;
        tessera_announce_ready();
    }
}

bool WebBackend::SaveScreenshot(const std::string& pngPath) {
    return sdl_.SaveScreenshot(pngPath);
}

void WebBackend::Suspend() {
    sdl_.Suspend();
    WebStorage::StoreNow();  // the page may be closing, with no time left for a sync
}

}  // namespace engine
