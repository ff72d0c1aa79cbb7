#pragma once
// The browser backend: the SDL backend drawing into the page's canvas (SDL's Emscripten video
// with WebGL, its audio on Web Audio, its touch, mouse and keys), plus the page's life:
//  - the canvas is the window: it opens at the canvas's CSS size and follows the page's layout,
//    drawn at the device's pixel ratio;
//  - the page hidden (visibilitychange) or left (pagehide) is the phone's app stop: Suspend,
//    which saves the game, and a sync of the data folder to IndexedDB at once; shown again,
//    the game resumes;
//  - window.tesseraReady and a "tessera-ready" event once the first frame is on the canvas;
//  - window.tesseraAudio(): which loops sound and how loud, and the Web Audio context's state;
//  - sharing through the Web Share API or the clipboard (WebShareSheet).
// One instance at a time; the page's events reach it between frames of the animation-frame loop.

#include <string>

#include "engine/backends/Backend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/web/WebShareSheet.h"

namespace engine {

class WebBackend : public Backend {
public:
    // Throws std::runtime_error as SdlBackend does. `config`'s size is replaced by the canvas's.
    WebBackend(SdlBackendConfig config, DesktopPlatform& platform);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    void PumpEvents() override { sdl_.PumpEvents(); }
    void Frame(double seconds, bool draw = true) override;
    bool SaveScreenshot(const std::string& pngPath) override;
    // Saves (the pause event) and stores the data folder in IndexedDB without waiting for a
    // frame: the page may be gone before the next one.
    void Suspend() override;
    void Resume() override { sdl_.Resume(); }
    void SetScript(InputScript* script) override { sdl_.SetScript(script); }
    // What the mixer sounds, as JSON, for the page's window.tesseraAudio().
    std::string AudioReport() const;

private:
    SdlBackend sdl_;
    WebShareSheet share_;
    ShareSheet* previousShare_ = nullptr;
    bool announced_ = false;  // the first frame was drawn and the page told
};

}  // namespace engine
