#pragma once
// SDL2_mixer, loaded when a sound device first opens rather than at start, so an offscreen or
// silent run neither maps it nor its decoders' libraries. Main thread only.

#include <SDL_mixer.h>  // the types and constants; the functions come from the loaded library

#include <string>

namespace engine {

struct MixerLibrary {
    static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Paused) Paused = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;

    // The functions of `soname` (loaded once), or nullptr, logged, when it cannot be loaded or
    // lacks one of them.
    static const MixerLibrary* Load(const std::string& soname = kSoname);
};

}  // namespace engine
