#pragma once
// The SDL2 backend: a portrait, resizable, high-DPI aware window (or, offscreen, a software
// renderer drawing into a memory surface with SDL's dummy video driver, and silent), drawing
// with SceneRenderer, texts through TextTextures, sound through SDL2_mixer, input through
// SdlInput.
//
// Window and application events reach the game as Engine::SendApplicationPause (minimised or
// sent to the background, and back) and Engine::SendApplicationFocus; closing the window asks
// the platform to quit. The platform's screen capture writes this backend's frame.
//
// The window opens where it was last (WindowGeometry, in the engine's store) unless its size was
// given, and its place and size are stored again when the run ends (Suspend). It follows
// Screen::fullScreen (F11), filling the display it is on.
//
//   SdlBackend backend({.offscreen = true}, platform);
//   backend.PumpEvents();
//   backend.Frame(1.0 / 60);
//   backend.SaveScreenshot("shot.png");

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/backends/Backend.h"
#include "engine/input/InputScript.h"

#include "engine/audio/HeldAudioDevice.h"
#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/backends/sdl/SdlAudioDevice.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlShareSheet.h"
#include "engine/backends/sdl/TestAdvertOverlay.h"
#include "engine/backends/sdl/TextTextures.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/WindowGeometry.h"

namespace engine {

struct SdlBackendConfig {
    bool offscreen = false;
    int width = 720;  // the design size: the window's shape, the offscreen image's size
    int height = 1280;
    bool sizeGiven = false;  // the application asked for the size: the stored one is ignored
    // The window opens exactly here and its place is never stored: a browser page's canvas,
    // whose size the page's layout decides.
    std::optional<WindowRect> fixedBounds = std::nullopt;
    std::string title{};                               // the window's
    std::string mixerLibrary = MixerLibrary::kSoname;  // loaded when a window opens its sound
    // The sound output opens as the frame after the first one begins (a page's audio context
    // is slow to make); the players asked to sound before then start when it opens.
    bool audioAfterFirstFrame = false;
    std::string ttfLibrary = TtfLibrary::kSoname;  // loaded when a new text is first drawn
    AdvertArt advertArt{};  // the game's pictures the desktop test advert is drawn with
};

class SdlBackend : public Backend {
public:
    // Throws std::runtime_error with the reason when SDL or the window cannot be set up or no
    // font file is found. Without an audio output (and always offscreen) the game runs silent.
    // Installs itself as the audio device and the platform's screen capture until destroyed.
    SdlBackend(SdlBackendConfig config, DesktopPlatform& platform);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Takes the pending SDL events: input for the next frame, window and application events.
    void PumpEvents() override;
    // One engine frame of `seconds`, drawn (and shown, in a window) when it differs from the
    // frame on screen: a frame in which nothing moved leaves the last one in place.
    // Without `draw` the frame runs but nothing is drawn (offscreen runs draw only what they
    // capture).
    void Frame(double seconds, bool draw = true) override;
    // The next frame is drawn even if nothing moved.
    void ForceRedraw() { targetLost_ = true; }
    // Memory the pictures drawn hold (textures, scaled copies, texts' pictures) and its budget
    // (the setting "texture_memory_mb").
    std::size_t TextureBytes() const { return textureBudget_.UsedBytes(); }
    std::size_t TextureBudgetBytes() const { return textureBudget_.LimitBytes(); }
    // Frames drawn and shown so far (benchmarks).
    std::size_t DrawnFrames() const { return drawnFrames_; }
    // SDL drawing calls of the last frame built.
    std::size_t LastDrawCalls() const { return scene_->LastCommandCount(); }
    // From now on the frames' input comes from the script instead of SDL (replays), and its
    // screenshots are written after the frames they fall in. The script must outlive the
    // backend's use of it; nullptr returns to SDL input.
    void SetScript(InputScript* script) override;
    // Delivers what a phone delivers before it stops an app: the pause event (unless the app
    // is paused already), so the game saves what it would save on a phone. Called when a run
    // ends, whatever ended it: a quit of the game, the window's close button, or SIGTERM or
    // SIGINT, which SDL turns into a quit event.
    // Also stores the window's place and size (as last seen windowed) for the next start.
    void Suspend() override;
    // Back from Suspend (or a minimised window restored): the pause ends.
    void Resume() override { SetPaused(false); }
    // Draws the scene as it is now and writes it as an RGB PNG of the screen's size.
    bool SaveScreenshot(const std::string& pngPath) override;
    // The window's place and size in points (nullopt offscreen), and whether it fills the screen.
    std::optional<WindowRect> WindowBounds() const;
    bool IsFullScreen() const { return fullScreen_; }
    // The sound output, or nullptr while the game is silent.
    const SdlAudioDevice* audio() const { return audio_.get(); }

private:
    // A frame whose own work takes less than this spends the rest making the pictures of
    // screens the game asked to be drawn ahead (SceneRenderer::DrawAhead): well inside a
    // 60 fps frame, so those frames stay as smooth as the rest.
    static constexpr std::chrono::microseconds kDrawAheadWithin{1500};

    void OpenWindow();
    void OpenOffscreen();
    void Close();  // frees the pictures, renderer, target and window; stops SDL
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void DrawFrame(double seconds);  // one frame of the engine, drawn and presented
    void OpenAudio();
    void SetPaused(bool paused);
    void UpdateScreenSize();
    // Where the window opens: the stored place when it still fits a display, else centred at
    // the design shape, as large as fits.
    WindowRect OpeningBounds() const;
    void ApplyFullScreen();
    void RememberWindowedBounds();
    Vec2 PixelsPerPoint() const;

    SdlBackendConfig config_;
    DesktopPlatform& platform_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    SDL_Renderer* renderer_ = nullptr;
    TextureBudget textureBudget_{TextureBudget::FromSettings()};  // outlives the textures
    std::unique_ptr<SpriteTextures> sprites_;  // the game's and the test advert's pictures
    std::unique_ptr<TextTextures> text_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<TestAdvertOverlay> advert_;  // the desktop test advert, over the game
    bool advertWasUp_ = false;                   // the frame after it goes must be drawn in full
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<HeldAudioDevice> heldAudio_;  // installed until the output opens
    SdlShareSheet share_;
    ShareSheet* previousShare_ = nullptr;
    SdlInput input_;
    InputScript* script_ = nullptr;
    double scriptClock_ = 0;  // real seconds of the run, paused or not, for the script's events
    bool paused_ = false;
    bool fullScreen_ = false;
    // The window's last place and size while windowed, as stored (WindowGeometry::PlaceToStore).
    std::optional<WindowRect> windowed_;
    // The target no longer shows the last frame drawn (a window was exposed or resized, a
    // screenshot drew over it): the next frame is drawn even if nothing moved.
    bool targetLost_ = true;
    std::size_t drawnFrames_ = 0;
};

}  // namespace engine
