#include "engine/backends/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A RIFF/WAVE file of 16-bit mono PCM.
std::vector<std::uint8_t> WavOf(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    auto tag = [&](const char* four) { wav.insert(wav.end(), four, four + 4); };
    tag("RIFF");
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
    for (std::int16_t sample : clip.samples) {
        PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

int MixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio output (") + SDL_GetError() + "); silent");
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::SdlAudioDevice() : channelOwners_(kChannels) {}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, loaded] : chunks_) {
        if (loaded.chunk) {
            Mix_FreeChunk(loaded.chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) {
        return it->second.chunk;
    }
    Mix_Chunk* chunk = nullptr;
    if (clip->samples.empty() || clip->sampleRate <= 0) {
        Log::Warning("audio: clip \"" + clip->name + "\" has no samples; not played");
    } else {
        const std::vector<std::uint8_t> wav = WavOf(*clip);
        // The mixer converts and copies the samples; the WAV buffer may go afterwards.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) {
            Log::Warning("audio: cannot load clip \"" + clip->name + "\": " + Mix_GetError());
        }
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

int SdlAudioDevice::ChannelOf(const AudioSource& source) const {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelOwners_[channel] == source.Id() &&
            (Mix_Playing(channel) || Mix_Paused(channel))) {
            return channel;
        }
    }
    return -1;
}

void SdlAudioDevice::Play(AudioSource& source) {
    Stop(source);  // a player sounds one clip at a time
    Mix_Chunk* chunk = source.clip ? ChunkFor(source.clip) : nullptr;
    if (!chunk) {
        return;
    }
    const int channel = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return;  // every channel busy: this sound is dropped
    }
    channelOwners_[channel] = source.Id();
    Mix_Volume(channel, MixerVolume(source.volume()));
}

void SdlAudioDevice::Pause(AudioSource& source) {
    if (const int channel = ChannelOf(source); channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlAudioDevice::UnPause(AudioSource& source) {
    if (const int channel = ChannelOf(source); channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlAudioDevice::Stop(AudioSource& source) {
    if (const int channel = ChannelOf(source); channel >= 0) {
        Mix_HaltChannel(channel);
        channelOwners_[channel] = {};
    }
}

void SdlAudioDevice::SetVolume(AudioSource& source) {
    if (const int channel = ChannelOf(source); channel >= 0) {
        Mix_Volume(channel, MixerVolume(source.volume()));
    }
}

void SdlAudioDevice::Forget(AudioSource& source) {
    Stop(source);
}

}  // namespace engine
