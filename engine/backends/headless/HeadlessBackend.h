#pragma once
// The headless backend: no window and no audio device. A fixed-step clock (1/60 s unless set),
// which the calendar clock (WallClock) follows; scripted touches in world or screen coordinates,
// and recorders for what a player would hear or see or what left the machine: sounds, music
// calls, opened URLs, HTTP traffic, log lines and requests for full screen.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/backends/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/HeldTouch.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/net/Http.h"
#include "engine/platform/DesktopPlatform.h"

namespace engine {

struct AudioCall {
    std::string action;  // "Play", "Pause", "UnPause", "Stop", "SetVolume"
    std::string clip;    // the player's clip name, empty if none
    float volume = 1;
    bool loop = false;
    std::string player;  // the player's object name
    double time = 0;     // real time of the call
};

class RecordingAudioDevice : public AudioDevice {
public:
    void Play(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void UnPause(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void SetVolume(AudioSource& source) override;
    void Forget(AudioSource& source) override { loops_.erase(Key(source)); }

    std::vector<AudioCall> calls;
    // The looping players sounding now (started, not paused, not stopped).
    std::vector<SoundingLoop> SoundingLoops() const;

private:
    struct Loop {
        SoundingLoop sounding;
        bool paused = false;
    };
    static std::uint64_t Key(const AudioSource& source);
    void Record(const char* action, AudioSource& source);
    std::map<std::uint64_t, Loop> loops_;  // by player
};

struct HeadlessConfig {
    std::string dataDir;  // required: tests keep their data in a folder of their own
    std::string deviceId = "headless-device-0001";
    double step = 1.0 / 60;
    int screenWidth = 720;
    int screenHeight = 1280;
    bool echoLog = false;  // also print log lines to stderr
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(HeadlessConfig config);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    void Frames(int count = 1);    // frames of the fixed step
    void Seconds(double seconds);  // whole frames, rounded to the nearest
    double step() const { return config_.step; }

    // The backend interface. Input is queued by the calls below (or a script), so there are no
    // events to pump; nothing is drawn, so there is no screenshot to write.
    void PumpEvents() override {}
    void Frame(double seconds, bool draw = true) override;
    bool SaveScreenshot(const std::string& pngPath) override;
    void Suspend() override { SendPause(true); }
    void Resume() override { SendPause(false); }
    // While the script runs its touches and keys replace the queued ones.
    void SetScript(InputScript* script) override;

    // Scripted touch 0. Each event is seen by the game in the next frame it runs; between
    // events a held touch reads as Stationary. World points go through the main camera.
    void TouchDown(Vec2 world) { QueueTouch(TouchPhase::Began, WorldToScreen(world)); }
    void TouchMove(Vec2 world) { QueueTouch(TouchPhase::Moved, WorldToScreen(world)); }
    void TouchUp(Vec2 world) { QueueTouch(TouchPhase::Ended, WorldToScreen(world)); }
    // A touch of `finger`: each finger has its own queue, one event a frame, the fingers of a
    // frame reported by id.
    void QueueTouch(TouchPhase phase, Vec2 screen, int finger = 0);
    void PressKey(KeyCode key);  // down in the next frame

    void SendPause(bool paused);
    void SendFocus(bool focused);

    DesktopPlatform& platform() { return *platform_; }
    const std::vector<AudioCall>& audioCalls() const { return audio_.calls; }
    std::vector<std::string> SoundsPlayed() const;  // clip names of one-shot plays, in order
    std::vector<AudioCall> MusicCalls() const;      // calls on looping players
    // What the music sounds like now: every looping player heard and its volume.
    std::vector<SoundingLoop> SoundingLoops() const { return audio_.SoundingLoops(); }
    const std::vector<LogLine>& logLines() const { return log_; }
    bool Logged(const std::string& text) const;  // a line containing text
    const std::vector<HttpExchange>& httpTraffic() const { return http_; }
    // Each change of Screen::fullScreen, in order: true for full screen, false for windowed.
    const std::vector<bool>& fullScreenRequests() const { return fullScreen_; }

    static Vec2 WorldToScreen(Vec2 world);

private:
    void ApplyInput();

    HeadlessConfig config_;
    std::unique_ptr<DesktopPlatform> platform_;
    RecordingAudioDevice audio_;
    std::vector<LogLine> log_;
    std::vector<HttpExchange> http_;
    InputScript* script_ = nullptr;
    double scriptClock_ = 0;  // real seconds of the run, for the script's events
    struct ScriptedFinger {
        std::deque<Touch> queue;
        HeldTouch held;
    };
    std::map<int, ScriptedFinger> fingers_;  // by finger id
    std::set<KeyCode> keysQueued_;
    std::vector<bool> fullScreen_;
    Log::Sink previousSink_;
};

}  // namespace engine
