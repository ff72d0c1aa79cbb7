/*
 * Runs the engine without a window or sound and records what it does. The constructor installs the
 * log sink, platform, audio device, HTTP observer and calendar clock globally, and the destructor
 * takes them out again. Frame advances the script clock, has ApplyInput hand over one frame of
 * input, then runs the engine. Recorders fill up meanwhile, and the query methods filter their
 * contents afterwards.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace engine {

namespace {
// The calendar clock of headless runs: 2026-06-01 12:00 UTC when the backend starts, then
// advancing with the fixed-step clock.
constexpr double kHeadlessClockStart = 1780315200;
}  // namespace

void RecordingAudioDevice::Record(const char* action, AudioSource& source) {
    calls.push_back({action, source.clip ? source.clip->name : "", source.volume(), source.loop,
                     source.gameObject().name, Time::unscaledTime()});
}

// Index in the high half, generation in the low: index 3, generation 2 gives 0x300000002. Ids that
// share an index but differ in generation therefore keep separate loop entries.
std::uint64_t RecordingAudioDevice::Key(const AudioSource& source) {
    return std::uint64_t{source.Id().index} << 32 | source.Id().generation;
}

void RecordingAudioDevice::Play(AudioSource& source) {
    Record("Play", source);
    // Erased even for a one-shot, which ends the player's earlier loop; a looping clip then starts
    // with a fresh, unpaused entry.
    loops_.erase(Key(source));  // a player sounds one clip at a time
    if (source.loop) {
        loops_[Key(source)] = {{source.gameObject().name, source.volume()}};
    }
}

void RecordingAudioDevice::Pause(AudioSource& source) {
    Record("Pause", source);
    if (auto it = loops_.find(Key(source)); it != loops_.end()) {
        it->second.paused = true;
    }
}

void RecordingAudioDevice::UnPause(AudioSource& source) {
    Record("UnPause", source);
    // Without an entry, as after Stop, the call is recorded but no loop starts sounding.
    if (auto it = loops_.find(Key(source)); it != loops_.end()) {
        it->second.paused = false;
    }
}

void RecordingAudioDevice::Stop(AudioSource& source) {
    Record("Stop", source);
    loops_.erase(Key(source));
}

void RecordingAudioDevice::SetVolume(AudioSource& source) {
    Record("SetVolume", source);
    // The entry holds a copy of the volume, so it is updated here, also while paused, to be right
    // after UnPause.
    if (auto it = loops_.find(Key(source)); it != loops_.end()) {
        it->second.sounding.volume = source.volume();
    }
}

std::vector<SoundingLoop> RecordingAudioDevice::SoundingLoops() const {
    std::vector<SoundingLoop> heard;
    for (const auto& [key, loop] : loops_) {
        if (!loop.paused) {
            heard.push_back(loop.sounding);
        }
    }
    return heard;
}

HeadlessBackend::HeadlessBackend(HeadlessConfig config) : config_(std::move(config)) {
    // Installed first so that lines logged by the setup below are kept too. The lambda holds
    // `this`, so the destructor must put the previous sink back.
    previousSink_ = Log::SetSink([this](const LogLine& line) {
        log_.push_back(line);
        if (config_.echoLog) {
            std::fprintf(stderr, "%s\n", FormatLogLine(line).c_str());
        }
    });
    DesktopPlatformConfig platformConfig;
    platformConfig.dataDir = config_.dataDir;
    platformConfig.deviceId = config_.deviceId;
    platform_ = std::make_unique<DesktopPlatform>(platformConfig);
    SetPlatform(platform_.get());
    SetAudioDevice(&audio_);
    Http::SetObserver([this](const HttpExchange& exchange) { http_.push_back(exchange); });
    Screen::SetSize(config_.screenWidth, config_.screenHeight);
    Screen::SetFullScreen(false);
    Input::Clear();
    WallClock::SetSource([] { return kHeadlessClockStart + Time::unscaledTime(); });
}

HeadlessBackend::~HeadlessBackend() {
    WallClock::SetSource(nullptr);
    // Reset runs while the platform, audio device and log sink are still installed, since game
    // teardown may use them.
    Engine::Get().Reset();
    Http::SetObserver({});
    SetAudioDevice(nullptr);
    SetPlatform(nullptr);
    Input::Clear();
    Log::SetSink(std::move(previousSink_));
}

void HeadlessBackend::QueueTouch(TouchPhase phase, Vec2 screen, int finger) {
    fingers_[finger].queue.push_back({finger, screen, phase});
}

void HeadlessBackend::PressKey(KeyCode key) {
    keysQueued_.insert(key);
}

void HeadlessBackend::ApplyInput() {
    // Queued touches and keys are left untouched while a script runs and take effect once it has
    // finished.
    if (script_ && !script_->Finished()) {
        std::vector<Touch> touches;
        std::set<KeyCode> keys;
        script_->Step(scriptClock_, touches, keys);
        Input::SetFrame(std::move(touches), keys, keys);
        if (const auto pause = script_->TakePause()) {
            SendPause(*pause);
        }
        for (const std::string& path : script_->TakeScreenshots()) {
            SaveScreenshot(path);
        }
        return;
    }
    std::vector<Touch> touches;
    // One event per finger and frame: Began and Ended queued together reach the game in two
    // successive frames. With an empty queue, Advance gets no event and decides whether the held
    // touch is still reported.
    for (auto& [id, finger] : fingers_) {
        std::optional<Touch> event;
        if (!finger.queue.empty()) {
            event = finger.queue.front();
            finger.queue.pop_front();
        }
        if (auto touch = finger.held.Advance(event)) {
            touches.push_back(*touch);
        }
    }
    Input::SetFrame(std::move(touches), keysQueued_, keysQueued_);
    // Cleared after one frame, so a key must be queued again to stay down.
    keysQueued_.clear();
}

void HeadlessBackend::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame(config_.step);
    }
}

void HeadlessBackend::Frame(double seconds, bool) {
    // Advanced before the input is taken, so the script is stepped to the time at the end of this
    // frame.
    scriptClock_ += seconds;
    ApplyInput();
    const bool wasFullScreen = Screen::fullScreen();
    Engine::Get().Frame(seconds);
    if (Screen::fullScreen() != wasFullScreen) {
        fullScreen_.push_back(Screen::fullScreen());
    }
}

bool HeadlessBackend::SaveScreenshot(const std::string& pngPath) {
    Log::Warning("headless: nothing is drawn, so no screenshot " + pngPath);
    return false;
}

void HeadlessBackend::SetScript(InputScript* script) {
    script_ = script;
    // Starts from the engine's current time, not zero, when a script is set mid-run.
    scriptClock_ = Time::unscaledTime();
}

void HeadlessBackend::Seconds(double seconds) {
    // With a step of 1/60, 0.5 s runs 30 frames, 0.02 s (1.2 steps) runs one and 0.005 s (0.3)
    // none.
    Frames(static_cast<int>(std::lround(seconds / config_.step)));
}

void HeadlessBackend::SendPause(bool paused) {
    Engine::Get().SendApplicationPause(paused);
}

void HeadlessBackend::SendFocus(bool focused) {
    Engine::Get().SendApplicationFocus(focused);
}

std::vector<std::string> HeadlessBackend::SoundsPlayed() const {
    std::vector<std::string> names;
    for (const auto& call : audio_.calls) {
        if (call.action == "Play" && !call.loop) {
            names.push_back(call.clip);
        }
    }
    return names;
}

std::vector<AudioCall> HeadlessBackend::MusicCalls() const {
    std::vector<AudioCall> music;
    for (const auto& call : audio_.calls) {
        // Judged by the loop flag at the time of the call, so pauses, stops and volume changes of
        // looping players are included.
        if (call.loop) {
            music.push_back(call);
        }
    }
    return music;
}

bool HeadlessBackend::Logged(const std::string& text) const {
    for (const auto& line : log_) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

Vec2 HeadlessBackend::WorldToScreen(Vec2 world) {
    return WorldToScreenPoint(world);
}

}  // namespace engine
