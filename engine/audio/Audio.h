#pragma once
// Audio clips and players. A clip is named sound data of a known length; a player (AudioSource)
// plays one clip at a time. The backend's AudioDevice makes the sound; without one, players
// still keep time so that isPlaying ends when the clip would have.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AudioClip {
    std::string name;
    // Seconds; see Length(). Known at once unless the clip was registered before it was made.
    mutable float length = 0;
    // Gives the length of a clip registered before it was made (by making it), the first time
    // a player needs it; empty: `length` holds it.
    mutable std::function<float()> makeLength;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // mono
    // Makes the samples of a clip registered without them, the first time a device that makes
    // sound needs them (a silent game never does). May run on a worker thread when
    // `makeInBackground` (long clips: the first frame does not wait, the sound starts late).
    std::function<std::vector<std::int16_t>()> makeSamples;
    bool makeInBackground = false;
    // Where there are no worker threads: whether makeSamples would now return at once, the
    // samples having been made ahead between frames (asking starts that). Empty: always.
    std::function<bool()> samplesReady;

    // Main thread only.
    float Length() const {
        if (makeLength) {
            length = std::exchange(makeLength, nullptr)();
        }
        return length;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A looping player sounding now, as a listener would hear it.
struct SoundingLoop {
    std::string player;  // the player's object name
    float volume = 1;
    bool operator==(const SoundingLoop&) const = default;
};

class AudioSource;

// What a backend does with players. All calls come from the main thread.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Pause(AudioSource& source) = 0;
    virtual void UnPause(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual void SetVolume(AudioSource& source) = 0;
    virtual void Forget(AudioSource& source) = 0;  // the player is being destroyed
};

// The installed device, or nullptr (silent).
AudioDevice* CurrentAudioDevice();
void SetAudioDevice(AudioDevice* device);

class AudioSource : public Behaviour<AudioSource> {
public:
    AudioClipPtr clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Playing and not paused; a one-shot stops being played once its length has passed in
    // real time.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    void OnDestroy() override;

private:
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;  // real time of Play, moved on by pauses
    double pausedAt_ = 0;
};

}  // namespace engine
