#pragma once
// Players through SDL2_mixer. Each clip becomes a mixer chunk once (its mono 16-bit samples
// wrapped in a WAV in memory, so the mixer converts them to the device's format) and is kept
// for the run. A player's sound takes a free mixer channel: one-shots play once, looping
// players (music) loop on their channel until stopped. Volume, pause and resume act on the
// player's channel while its sound lasts.
//
// A clip registered without samples has them made when first played: at once, or, for a clip
// made in the background, on a worker thread started by the next Update() (without threads:
// once the clip says its samples are ready); they are then converted to the device's format a
// slice per Update, so no frame converts a whole long clip, and its player starts sounding when
// that is done (unless stopped meanwhile).

#include <SDL_audio.h>

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/backends/sdl/MixerLibrary.h"
#include "engine/core/Object.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 32;

    // Opens the default output (SDL_AUDIODRIVER chooses it) through the mixer library `mixer`,
    // loaded now; nullptr, logged, when there is no output or no such library: the game is silent.
    static std::unique_ptr<SdlAudioDevice> Open(const std::string& mixer = MixerLibrary::kSoname);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Play(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void UnPause(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void SetVolume(AudioSource& source) override;
    void Forget(AudioSource& source) override;

    // Once a frame, after it is shown: starts the background work asked for and the players
    // whose clips became ready.
    void Update();

    // What the mixer sounds now, as a listener would hear it: the looping players whose channel
    // plays and is not paused, at the channel's level.
    std::vector<SoundingLoop> SoundingLoops() const;
    // One-shot sounds the mixer started so far, by clip name.
    const std::map<std::string, int>& OneShotsStarted() const { return oneShots_; }

private:
    explicit SdlAudioDevice(const MixerLibrary& mix);
    // The clip's chunk; nullptr when it cannot be played or is still being made (`pending`).
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, bool& pending);
    Mix_Chunk* LoadChunk(const AudioClip& clip, const std::vector<std::int16_t>& samples);
    struct Making;
    // Converts the next slice of `making`'s samples; true once its chunk is loaded.
    bool Convert(Making& making);
    // The clip's chunk is ready: players waiting for it start.
    void StartWaiting(const AudioClip* clip);
    void Start(AudioSource& source, Mix_Chunk* chunk);
    // The channel still sounding (or paused) for `source`, or -1.
    int ChannelOf(const AudioSource& source) const;

    struct Loaded {
        AudioClipPtr clip;  // held so the address stays this clip's
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> pcm;  // a converted chunk's samples, which it does not own
    };
    const MixerLibrary& mix_;
    std::unordered_map<const AudioClip*, Loaded> chunks_;
    struct StreamFree {
        void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
    };
    struct Making {
        explicit Making(AudioClipPtr asked) : clip(std::move(asked)) {}
        AudioClipPtr clip;
        std::future<std::vector<std::int16_t>> samples;       // invalid until started
        std::vector<std::int16_t> made;                       // once `samples` is ready
        std::unique_ptr<SDL_AudioStream, StreamFree> stream;  // `made` to the device's format
        std::size_t put = 0;                                  // samples of `made` put in it
        std::vector<std::uint8_t> pcm;                        // what came out so far
    };
    std::vector<Making> making_;
    struct Waiting {
        Ref<AudioSource> source;
        const AudioClip* clip;
        bool paused;
    };
    std::vector<Waiting> waiting_;         // players started before their clip was ready
    std::vector<ObjectId> channelOwners_;  // by channel: the player that last started it
    std::map<std::string, int> oneShots_;
};

}  // namespace engine
