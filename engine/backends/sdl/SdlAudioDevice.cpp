/*
 * Turns requests to play into SDL2_mixer channels, with one stored result per clip address. Play
 * asks ChunkFor: a chunk at hand goes straight to Start, while a pending one puts the player in
 * waiting_ and the clip in making_. Update takes such clips through the making of samples and
 * Convert, and StartWaiting then starts the players still waiting. Pausing, stopping and volume
 * changes find a player's channel again through channelOwners_. Without repeated calls of Update,
 * pending clips stay silent.
 */
#include "engine/backends/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace engine {

namespace {

// Lowest byte first, as RIFF wants whatever the machine's own order: 44100 (0xAC44) in 4 bytes
// goes out as 44 AC 00 00.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A RIFF/WAVE file of 16-bit mono PCM.
std::vector<std::uint8_t> WavOf(const AudioClip& clip, const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    auto tag = [&](const char* four) { wav.insert(wav.end(), four, four + 4); };
    tag("RIFF");
    // This size counts what follows its own field: 36 header bytes and the samples. Three samples
    // are 6 data bytes, so 42 here and 50 for the whole file.
    PutLittleEndian(wav, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLittleEndian(wav, 16, 4);  // format block size
    PutLittleEndian(wav, 1, 2);   // PCM
    PutLittleEndian(wav, 1, 2);   // mono
    PutLittleEndian(wav, rate, 4);
    PutLittleEndian(wav, rate * 2, 4);  // bytes per second
    PutLittleEndian(wav, 2, 2);         // bytes per frame
    PutLittleEndian(wav, 16, 2);        // bits per sample
    tag("data");
    PutLittleEndian(wav, dataBytes, 4);
    for (std::int16_t sample : samples) {
        // The cast to 16 bits keeps the sample's bit pattern: -2 becomes 0xFFFE, written FE FF.
        PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

// Samples converted per Update: about a millisecond of work in the browser.
constexpr std::size_t kConvertedPerUpdate = 16384;

// Adding a half rounds to the nearest step for volumes from 0 up: with a maximum of 128, 0.3 gives
// 38.4 and so 38.
int MixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const std::string& mixer) {
    const MixerLibrary* mix = MixerLibrary::Load(mixer);
    if (!mix) {
        Log::Warning("audio: no sound mixer (" + mixer + " cannot be loaded); silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio output (") + SDL_GetError() + "); silent");
        return nullptr;
    }
    if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); silent");
        // No device object exists yet whose destructor would give the subsystem back, so it is
        // released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kChannels);
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(*mix));
}

SdlAudioDevice::SdlAudioDevice(const MixerLibrary& mix) : mix_(mix), channelOwners_(kChannels) {}

// Channels halt before the chunks they read are freed, and chunks are freed while the mixer is
// still open. The pcm buffers go last, with the members, after nothing plays from them.
SdlAudioDevice::~SdlAudioDevice() {
    mix_.HaltChannel(-1);
    for (auto& [key, loaded] : chunks_) {
        if (loaded.chunk) {
            mix_.FreeChunk(loaded.chunk);
        }
    }
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::LoadChunk(const AudioClip& clip,
                                     const std::vector<std::int16_t>& samples) {
    if (samples.empty() || clip.sampleRate <= 0) {
        Log::Warning("audio: clip \"" + clip.name + "\" has no samples; not played");
        return nullptr;
    }
    const std::vector<std::uint8_t> wav = WavOf(clip, samples);
    // The mixer converts and copies the samples; the WAV buffer may go afterwards.
    Mix_Chunk* chunk =
        mix_.LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Warning("audio: cannot load clip \"" + clip.name + "\": " + Mix_GetError());
    }
    return chunk;
}

// A failed load is stored too, as a null chunk, so a broken clip is tried and logged once and
// later calls return null with `pending` false. Only a clip made in the background sets `pending`;
// the others are loaded before this returns.
Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip, bool& pending) {
    pending = false;
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) {
        return it->second.chunk;
    }
    if (!clip->samples.empty() || !clip->makeSamples) {
        Mix_Chunk* chunk = LoadChunk(*clip, clip->samples);
        chunks_[clip.get()] = {clip, chunk, {}};
        return chunk;
    }
    if (!clip->makeInBackground) {
        Mix_Chunk* chunk = LoadChunk(*clip, clip->makeSamples());
        chunks_[clip.get()] = {clip, chunk, {}};
        return chunk;
    }
    pending = true;
    // Several players may ask for one clip while it is being made; they share a single entry, so
    // its samples are made once.
    const bool asked = std::any_of(making_.begin(), making_.end(),
                                   [&](const Making& m) { return m.clip == clip; });
    if (!asked) {
        making_.emplace_back(clip);
    }
    return nullptr;
}

void SdlAudioDevice::Update() {
    for (auto it = making_.begin(); it != making_.end();) {
        // Taking the result leaves the future invalid, just as before the work began. The stream
        // tells the two apart; without this test a half-converted clip would be made again.
        const bool converting = it->stream != nullptr;  // the samples were taken
        if (!converting && !it->samples.valid()) {
            if (!kHasThreads && it->clip->samplesReady && !it->clip->samplesReady()) {
                ++it;  // made between frames: a frame made here would be late
                continue;
            }
            // The clip outlives the work: the device holds it until the result is taken.
            it->samples = RunAsync([clip = it->clip] { return clip->makeSamples(); });
        }
        // A zero wait only asks whether the result is there, so the frame does not block on a
        // worker.
        if (!converting &&
            it->samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        if (!Convert(*it)) {
            ++it;
            continue;
        }
        // The pointer outlives the erased entry because Convert has stored the clip in chunks_,
        // even when loading failed.
        const AudioClip* clip = it->clip.get();
        it = making_.erase(it);
        StartWaiting(clip);
    }
}

bool SdlAudioDevice::Convert(Making& making) {
    const AudioClipPtr& clip = making.clip;
    if (!making.stream) {
        making.made = making.samples.get();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (!making.made.empty() && clip->sampleRate > 0 &&
            mix_.QuerySpec(&rate, &format, &channels) != 0) {
            making.stream.reset(SDL_NewAudioStream(AUDIO_S16SYS, 1, clip->sampleRate, format,
                                                   static_cast<Uint8>(channels), rate));
        }
        if (!making.stream) {  // nothing to convert, or no stream: the mixer converts it whole
            chunks_[clip.get()] = {clip, LoadChunk(*clip, making.made), {}};
            return true;
        }
    }
    SDL_AudioStream* stream = making.stream.get();
    // A clip of 40000 samples takes three calls: 16384, 16384 and then the 7232 left.
    const std::size_t count = std::min(kConvertedPerUpdate, making.made.size() - making.put);
    bool failed = SDL_AudioStreamPut(stream, making.made.data() + making.put,
                                     static_cast<int>(count * sizeof(std::int16_t))) != 0;
    making.put += count;
    const bool last = making.put == making.made.size();
    // The stream holds back some input while resampling; the flush brings out the clip's tail.
    if (last && !failed) {
        failed = SDL_AudioStreamFlush(stream) != 0;
    }
    if (const int available = failed ? 0 : SDL_AudioStreamAvailable(stream); available > 0) {
        const std::size_t at = making.pcm.size();
        making.pcm.resize(at + static_cast<std::size_t>(available));
        const int got = SDL_AudioStreamGet(stream, making.pcm.data() + at, available);
        // Keeps just the bytes received; an error (-1) counts as none.
        making.pcm.resize(at + static_cast<std::size_t>(std::max(got, 0)));
    }
    // Falls back to the mixer's own conversion of the whole clip, dropping the slices converted so
    // far.
    if (failed) {
        Log::Warning("audio: cannot convert clip \"" + clip->name + "\": " + SDL_GetError());
        chunks_[clip.get()] = {clip, LoadChunk(*clip, making.made), {}};
        return true;
    }
    if (!last) {
        return false;
    }
    // The samples move into the map entry before the mixer is given their address, since the chunk
    // points into that buffer. It must not be resized or freed while the chunk is in use.
    Loaded& loaded = chunks_[clip.get()];
    loaded = {clip, nullptr, std::move(making.pcm)};
    loaded.chunk = mix_.QuickLoad_RAW(loaded.pcm.data(), static_cast<Uint32>(loaded.pcm.size()));
    if (!loaded.chunk) {
        Log::Warning("audio: cannot load clip \"" + clip->name + "\": " + Mix_GetError());
    }
    return true;
}

// Every entry for this clip leaves the list, also when its player is gone or the clip failed to
// load.
void SdlAudioDevice::StartWaiting(const AudioClip* clip) {
    std::erase_if(waiting_, [&](const Waiting& w) {
        if (w.clip != clip) {
            return false;
        }
        if (AudioSource* source = w.source.get()) {
            if (Mix_Chunk* chunk = chunks_[clip].chunk) {
                Start(*source, chunk);
                if (w.paused) {
                    Pause(*source);
                }
            }
        }
        return true;
    });
}

// An owner's id stays behind when its sound ends by itself, so a matching id counts only while the
// channel is active.
int SdlAudioDevice::ChannelOf(const AudioSource& source) const {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelOwners_[channel] == source.Id() &&
            (mix_.Playing(channel) || mix_.Paused(channel))) {
            return channel;
        }
    }
    return -1;
}

void SdlAudioDevice::Play(AudioSource& source) {
    Stop(source);  // a player sounds one clip at a time
    bool pending = false;
    Mix_Chunk* chunk = source.clip ? ChunkFor(source.clip, pending) : nullptr;
    // Stop has removed any earlier entry, so a player waits at most once.
    if (pending) {
        waiting_.push_back({&source, source.clip.get(), false});
    } else if (chunk) {
        Start(source, chunk);
    }
}

void SdlAudioDevice::Start(AudioSource& source, Mix_Chunk* chunk) {
    // Takes the first free channel; -1 loops without end, 0 plays once, and the last -1 sets no
    // time limit.
    const int channel = mix_.PlayChannelTimed(-1, chunk, source.loop ? -1 : 0, -1);
    if (channel < 0 || channel >= kChannels) {
        return;  // every channel busy: this sound is dropped
    }
    channelOwners_[channel] = source.Id();
    // A channel keeps the level of its previous sound, so each start sets it anew.
    mix_.Volume(channel, MixerVolume(source.volume()));
    if (!source.loop) {
        ++oneShots_[source.clip->name];
    }
}

// A waiting player has no channel yet, so the pause is noted in its entry; other players' entries
// keep their flags.
void SdlAudioDevice::Pause(AudioSource& source) {
    for (Waiting& w : waiting_) {
        w.paused = w.paused || w.source.Id() == source.Id();
    }
    if (const int channel = ChannelOf(source); channel >= 0) {
        mix_.Pause(channel);
    }
}

void SdlAudioDevice::UnPause(AudioSource& source) {
    for (Waiting& w : waiting_) {
        w.paused = w.paused && w.source.Id() != source.Id();
    }
    if (const int channel = ChannelOf(source); channel >= 0) {
        mix_.Resume(channel);
    }
}

// Covers both states a player can be in: dropping its waiting entry keeps a clip that becomes
// ready later from starting it.
void SdlAudioDevice::Stop(AudioSource& source) {
    std::erase_if(waiting_, [&](const Waiting& w) { return w.source.Id() == source.Id(); });
    if (const int channel = ChannelOf(source); channel >= 0) {
        mix_.HaltChannel(channel);
        channelOwners_[channel] = {};
    }
}

// Does nothing for a silent or waiting player; Start reads the volume when the sound begins.
void SdlAudioDevice::SetVolume(AudioSource& source) {
    if (const int channel = ChannelOf(source); channel >= 0) {
        mix_.Volume(channel, MixerVolume(source.volume()));
    }
}

std::vector<SoundingLoop> SdlAudioDevice::SoundingLoops() const {
    std::vector<SoundingLoop> heard;
    for (int channel = 0; channel < kChannels; ++channel) {
        const auto* source =
            dynamic_cast<const AudioSource*>(Object::Lookup(channelOwners_[channel]));
        // The mixer reports a paused channel as playing too, hence the separate test. An id whose
        // player no longer exists is skipped.
        if (source && source->loop && mix_.Playing(channel) && !mix_.Paused(channel)) {
            // A volume of -1 reads the level without changing it: 64 of 128 is reported as 0.5.
            heard.push_back({source->gameObject().name,
                             static_cast<float>(mix_.Volume(channel, -1)) / MIX_MAX_VOLUME});
        }
    }
    return heard;
}

// Leaves neither a channel nor a waiting entry to the player; the clip's chunk stays for others.
void SdlAudioDevice::Forget(AudioSource& source) {
    Stop(source);
}

}  // namespace engine
