#include "engine/backends/sdl/SdlBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/backends/sdl/WindowRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Reads SDL's last error, so call it right after the failed call, before another SDL call can
// replace the text.
std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error("sdl: " + what + ": " + SDL_GetError());
}

}  // namespace

SdlBackend::SdlBackend(SdlBackendConfig config, DesktopPlatform& platform)
    : config_(std::move(config)), platform_(platform) {
    if (config_.offscreen) {
        // No display: SDL's stand-in, whatever the environment says.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw SdlFailure("cannot start SDL video");
    }
    try {
        config_.offscreen ? OpenOffscreen() : OpenWindow();
        sprites_ = std::make_unique<SpriteTextures>(renderer_, textureBudget_);
        text_ = std::make_unique<TextTextures>(
            renderer_, platform_.KeepsMadeAssets() ? platform_.TemporaryCachePath() : "",
            textureBudget_, config_.ttfLibrary);
    } catch (...) {
        Close();
        throw;
    }
    // The offscreen image, or the window's surface when SDL draws into it in software (no
    // accelerated renderer): blends may write into it directly.
    scene_ =
        std::make_unique<SceneRenderer>(renderer_, *sprites_, *text_, textureBudget_,
                                        surface_ ? SoftwareTarget(renderer_, surface_)
                                                 : SoftwareTarget::OfWindow(renderer_, window_));
    advert_ = std::make_unique<TestAdvertOverlay>(renderer_, *sprites_, *text_, config_.advertArt);
    if (config_.offscreen) {  // offscreen runs are silent: no device, nothing synthesised
        SetAudioDevice(nullptr);
    } else if (config_.audioAfterFirstFrame) {
        heldAudio_ = std::make_unique<HeldAudioDevice>();
        SetAudioDevice(heldAudio_.get());
    } else {
        OpenAudio();
    }
    platform_.screenCapture = [this](const std::string& path) { return SaveScreenshot(path); };
    previousShare_ = std::exchange(InstalledSdks().share, &share_);
    SDL_StopTextInput();           // on until an InputField is edited
    Screen::SetFullScreen(false);  // the window opens windowed
    UpdateScreenSize();
}

SdlBackend::~SdlBackend() {
    platform_.screenCapture = nullptr;
    if (InstalledSdks().share == &share_) {
        InstalledSdks().share = previousShare_;
    }
    if (CurrentAudioDevice() &&
        (CurrentAudioDevice() == audio_.get() || CurrentAudioDevice() == heldAudio_.get())) {
        SetAudioDevice(nullptr);
    }
    audio_.reset();
    advert_.reset();
    scene_.reset();
    Close();
}

void SdlBackend::Close() {
    text_.reset();
    sprites_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    SDL_Quit();
}

WindowRect SdlBackend::OpeningBounds() const {
    if (config_.fixedBounds) {
        return *config_.fixedBounds;
    }
    std::vector<WindowRect> displays;
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(d, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            displays.push_back({usable.x, usable.y, usable.w, usable.h});
        }
    }
    if (!config_.sizeGiven) {
        if (const std::optional<WindowRect> stored = WindowGeometry::Load()) {
            if (const auto fitted = WindowGeometry::FitToDisplays(*stored, displays)) {
                return *fitted;
            }
            Log::Info("window: the stored place is on no display now; opening centred");
        }
    }
    // The design shape, as large as fits on the first display.
    float scale = 1;
    if (!displays.empty()) {
        const WindowRect& display = displays.front();
        scale = std::min(
            {1.0f, 0.9f * display.width / config_.width, 0.9f * display.height / config_.height});
    }
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(config_.width * scale),
            static_cast<int>(config_.height * scale)};
}

void SdlBackend::OpenWindow() {
    const WindowRect at = OpeningBounds();
    window_ = SDL_CreateWindow(config_.title.c_str(), at.x, at.y, at.width, at.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        throw SdlFailure("cannot open a window (without a display, try --offscreen)");
    }
    RememberWindowedBounds();
    renderer_ = CreateWindowRenderer(window_);
}

// window_ stays null in this mode, and the window methods test for that.
void SdlBackend::OpenOffscreen() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        throw SdlFailure("cannot make the offscreen image");
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        throw SdlFailure("cannot create the offscreen renderer");
    }
}

// Converts event positions, which are in window points, to screen pixels: a window of 800 x 600
// points with a 1600 x 1200 output gives {2, 2}. A side of zero gives 1 and avoids a division by
// zero.
Vec2 SdlBackend::PixelsPerPoint() const {
    if (!window_) {
        return {1, 1};
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w > 0 ? static_cast<float>(Screen::width()) / w : 1,
            h > 0 ? static_cast<float>(Screen::height()) / h : 1};
}

void SdlBackend::UpdateScreenSize() {
    int w = config_.width, h = config_.height;
    // A failed query or an empty output keeps the last good size, so the screen never becomes 0
    // wide or high.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        Screen::SetSize(w, h);
    }
}

void SdlBackend::PumpEvents() {
    // Comes first, because the events below are scaled with the current screen size.
    UpdateScreenSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                platform_.Quit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                targetLost_ = true;
                break;
            default:
                // The advert is offered each event first; the game's input sees only what it did
                // not take.
                if (!advert_->Handle(event, PixelsPerPoint())) {
                    input_.Handle(event, PixelsPerPoint());
                }
                break;
        }
    }
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // One user action can send several of these events; SetPaused() passes on only real
            // changes.
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // A window with the focus is in use, whether or not its manager said it was restored.
            SetPaused(false);
            Engine::Get().SendApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Losing the focus alone does not pause: the window may still be in view.
            Engine::Get().SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            RememberWindowedBounds();
            targetLost_ = true;
            break;
        case SDL_WINDOWEVENT_MOVED:
            RememberWindowedBounds();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            targetLost_ = true;
            break;
        default:
            break;
    }
}

std::optional<WindowRect> SdlBackend::WindowBounds() const {
    if (!window_) {
        return std::nullopt;
    }
    WindowRect bounds;
    SDL_GetWindowPosition(window_, &bounds.x, &bounds.y);
    SDL_GetWindowSize(window_, &bounds.width, &bounds.height);
    return bounds;
}

void SdlBackend::RememberWindowedBounds() {
    constexpr Uint32 notWindowed =
        SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (window_ && !fullScreen_ && (SDL_GetWindowFlags(window_) & notWindowed) == 0) {
        FrameInsets frame;  // none without a window manager (the call then fails)
        int bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &bottom, &right) != 0) {
            frame = {};
        }
        windowed_ = WindowGeometry::PlaceToStore(*WindowBounds(), frame);
    }
}

// Brings the window in line with Screen::fullScreen(), which is only a request until this runs.
void SdlBackend::ApplyFullScreen() {
    const bool wanted = Screen::fullScreen();
    if (!window_ || wanted == fullScreen_) {
        return;
    }
    // Must come before fullScreen_ changes. On the way into full screen it records the window's
    // place; on the way back it does nothing, as fullScreen_ is still true.
    RememberWindowedBounds();  // the place to come back to, and to store
    // The desktop kind of full screen keeps the display's own resolution; 0 returns to a window.
    if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("sdl: cannot change to ") + (wanted ? "full screen" : "a window") +
                     ": " + SDL_GetError());
        // Without this the request would still differ from fullScreen_, and each frame would try
        // and log again.
        Screen::SetFullScreen(fullScreen_);  // the request reads what the screen shows
        return;
    }
    fullScreen_ = wanted;
    targetLost_ = true;
}

void SdlBackend::Suspend() {
    SetPaused(true);
    RememberWindowedBounds();
    if (windowed_ && !config_.fixedBounds) {
        WindowGeometry::Save(*windowed_);
    }
}

// Tells the engine only of changes, so being minimised and then sent to the background counts as
// one pause. The flag is set first, so a nested call with the same value does nothing.
void SdlBackend::SetPaused(bool paused) {
    if (paused != paused_) {
        paused_ = paused;
        Engine::Get().SendApplicationPause(paused);
    }
}

void SdlBackend::SetScript(InputScript* script) {
    script_ = script;
    // Script time continues from the engine's unscaled time instead of starting at zero.
    scriptClock_ = Time::unscaledTime();
}

void SdlBackend::Frame(double seconds, bool draw) {
    ApplyFullScreen();  // asked for in the frame before
    UpdateScreenSize();
    // Real input is taken every frame, so none is left over when a script ends; while the
    // script runs, its touches and keys replace it (an advert on screen takes the touches, as
    // it takes the mouse's). The game is given one frame of input either way.
    std::vector<std::string> screenshots;
    if (!script_ || script_->Finished()) {
        input_.ApplyFrame();
    } else {
        input_.DropFrame();
        std::vector<Touch> touches;
        std::set<KeyCode> keys;
        scriptClock_ += seconds;
        script_->Step(scriptClock_, touches, keys);
        if (advert_->HandleTouches(touches)) {
            touches.clear();
        }
        Input::SetFrame(std::move(touches), keys, keys);
        if (const auto pause = script_->TakePause()) {
            SetPaused(*pause);
        }
        screenshots = script_->TakeScreenshots();
    }
    // Put away, as on a phone, no frame runs: no countdown or offer runs out meanwhile.
    if (!paused_) {
        if (draw) {
            DrawFrame(seconds);
        } else {
            Engine::Get().Frame(seconds);
        }
    }
    for (const std::string& path : screenshots) {  // what this frame ended with
        SaveScreenshot(path);
    }
}

void SdlBackend::DrawFrame(double seconds) {
    if (heldAudio_ && drawnFrames_ > 0) {  // not in the first frame's own task: a page shows
        OpenAudio();                       // that frame only once the task has returned
    }
    const auto start = std::chrono::steady_clock::now();
    bool drew = false;
    Engine::Get().Frame(seconds, [this, &drew] {
        // An advert changes every frame, and the scene must come back whole once it has gone.
        const bool advert = TestAdvertOverlay::Visible();
        drew = scene_->Draw(targetLost_ || advert || advertWasUp_);
        if (drew && advert) {
            advert_->Draw();
        }
        advertWasUp_ = advert;
    });
    const auto built = std::chrono::steady_clock::now();
    if (drew) {  // else the target still shows this very frame
        targetLost_ = false;
        SDL_RenderPresent(renderer_);
        ++drawnFrames_;
    }
    // The time this frame's own work leaves of kDrawAheadWithin (its showing not counted).
    scene_->DrawAhead(std::chrono::steady_clock::now() + kDrawAheadWithin - (built - start));
    if (audio_) {
        audio_->Update();
    }
}

void SdlBackend::OpenAudio() {
    audio_ = SdlAudioDevice::Open(config_.mixerLibrary);
    if (heldAudio_) {
        heldAudio_->HandTo(audio_.get());
        heldAudio_.reset();
    } else {
        SetAudioDevice(audio_.get());
    }
}

bool SdlBackend::SaveScreenshot(const std::string& pngPath) {
    // Forced, because a window's target need not hold its picture after being presented. Pixels
    // are then read back before any present.
    scene_->Draw(true);
    advert_->Draw();
    targetLost_ = window_ != nullptr;  // a window's frame is only kept until it is presented
    const int w = Screen::width(), h = Screen::height();
    // Three bytes per pixel with no padding between rows: a width of 100 gives 300. The read and
    // the PNG writer must be given the same stride.
    const std::size_t stride = static_cast<std::size_t>(w) * 3;
    std::vector<std::uint8_t> rgb(stride * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(),
                             static_cast<int>(stride)) != 0) {
        Log::Error(std::string("screenshot: cannot read the screen: ") + SDL_GetError());
        return false;
    }
    // A returned value is the error text; an empty result means the file was written.
    if (auto error = PngFile::Write(pngPath, {w, h, PngFile::Channels::Rgb, rgb.data(), stride})) {
        Log::Error("screenshot: " + *error);
        return false;
    }
    return true;
}

}  // namespace engine
