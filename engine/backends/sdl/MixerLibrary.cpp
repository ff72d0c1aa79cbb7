/*
 * Fills a table of SDL2_mixer function pointers from a shared library opened at run time, so
 * callers reach the mixer through the table instead of linking to it.
 */
#include "engine/backends/sdl/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Load(const std::string& soname) {
    return LoadFunctionTable<MixerLibrary>(
        soname, [](const SharedLibrary& library, MixerLibrary& mix) {
            // The chain stops at the first name that fails to bind and gives false, so the table
            // is accepted whole or not at all. A new member needs its own Bind here.
            return library.Bind(mix.OpenAudio, "Mix_OpenAudio") &&
                   library.Bind(mix.CloseAudio, "Mix_CloseAudio") &&
                   library.Bind(mix.AllocateChannels, "Mix_AllocateChannels") &&
                   library.Bind(mix.QuerySpec, "Mix_QuerySpec") &&
                   library.Bind(mix.LoadWAV_RW, "Mix_LoadWAV_RW") &&
                   library.Bind(mix.QuickLoad_RAW, "Mix_QuickLoad_RAW") &&
                   library.Bind(mix.FreeChunk, "Mix_FreeChunk") &&
                   library.Bind(mix.PlayChannelTimed, "Mix_PlayChannelTimed") &&
                   library.Bind(mix.HaltChannel, "Mix_HaltChannel") &&
                   library.Bind(mix.Pause, "Mix_Pause") && library.Bind(mix.Resume, "Mix_Resume") &&
                   library.Bind(mix.Playing, "Mix_Playing") &&
                   library.Bind(mix.Paused, "Mix_Paused") && library.Bind(mix.Volume, "Mix_Volume");
        });
}

}  // namespace engine
