#include "engine/backends/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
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
    return config;
}

// clang-format off
EM_JS(void, tessera_watch_page, (), {
    const hidden = () => _tessera_page_shown(0);
    document.addEventListener("visibilitychange", () => _tessera_page_shown(document.hidden ? 0 : 1));
    window.addEventListener("pagehide", hidden);
    window.addEventListener("freeze", hidden);
});

EM_JS(void, tessera_announce_ready, (), {
    window.tesseraReady = true;
    window.dispatchEvent(new Event("tessera-ready"));
});
// clang-format on

}  // namespace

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
