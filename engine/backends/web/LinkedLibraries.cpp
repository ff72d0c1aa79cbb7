// The browser build links the libraries the desktop opens by soname (engine/platform/
// SharedLibrary.h) into the game itself, as a page cannot load shared libraries; opening one
// by its soname finds its functions in this table. A soname not here cannot be opened, as a
// missing library on the desktop.
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <png.h>

#include <map>
#include <string>

#include "engine/backends/sdl/MixerLibrary.h"
#include "engine/backends/sdl/TtfLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/render/PngFile.h"

namespace engine {

namespace {

using Symbols = std::map<std::string, void*>;

// Makes one table entry from a function: its name as written becomes the key and its address the
// value, so TESSERA_LINKED(TTF_Init) gives "TTF_Init" and &TTF_Init. The type is lost in the
// void*, so whoever looks it up has to cast back to the right one.
#define TESSERA_LINKED(function) \
    { #function, reinterpret_cast < void*>(&function) }

const std::map<std::string, Symbols>& Linked() {
    // Built on the first call and never deleted, so the handles that point into it stay valid
    // until the program ends. A function that is not listed here cannot be found by name, even if
    // it is linked in.
    static const auto& linked = *new std::map<std::string, Symbols>{
        {MixerLibrary::kSoname,
         {TESSERA_LINKED(Mix_AllocateChannels), TESSERA_LINKED(Mix_CloseAudio),
          TESSERA_LINKED(Mix_FreeChunk), TESSERA_LINKED(Mix_HaltChannel),
          TESSERA_LINKED(Mix_LoadWAV_RW), TESSERA_LINKED(Mix_OpenAudio), TESSERA_LINKED(Mix_Pause),
          TESSERA_LINKED(Mix_Paused), TESSERA_LINKED(Mix_PlayChannelTimed),
          TESSERA_LINKED(Mix_Playing), TESSERA_LINKED(Mix_QuerySpec),
          TESSERA_LINKED(Mix_QuickLoad_RAW), TESSERA_LINKED(Mix_Resume),
          TESSERA_LINKED(Mix_Volume)}},
        {TtfLibrary::kSoname,
         {TESSERA_LINKED(TTF_CloseFont), TESSERA_LINKED(TTF_FontHeight), TESSERA_LINKED(TTF_Init),
          TESSERA_LINKED(TTF_OpenFont), TESSERA_LINKED(TTF_Quit),
          TESSERA_LINKED(TTF_RenderUTF8_Blended_Wrapped), TESSERA_LINKED(TTF_SetFontSize),
          TESSERA_LINKED(TTF_SetFontStyle), TESSERA_LINKED(TTF_SetFontWrappedAlign)}},
        {PngFile::kLibrary,
         {TESSERA_LINKED(png_create_info_struct), TESSERA_LINKED(png_create_write_struct),
          TESSERA_LINKED(png_destroy_write_struct), TESSERA_LINKED(png_init_io),
          TESSERA_LINKED(png_set_IHDR), TESSERA_LINKED(png_set_longjmp_fn),
          TESSERA_LINKED(png_write_end), TESSERA_LINKED(png_write_info),
          TESSERA_LINKED(png_write_row)}},
    };
    return linked;
}

#undef TESSERA_LINKED

}  // namespace

const SharedLibrary* SharedLibrary::Open(const std::string& soname) {
    // Adding to a std::map does not move its other elements, so pointers returned earlier stay
    // valid as more libraries are opened. Only successes are kept; an unknown soname is looked up
    // and logged again each time.
    static auto& opened = *new std::map<std::string, SharedLibrary>;
    if (auto it = opened.find(soname); it != opened.end()) {
        return &it->second;
    }
    const auto found = Linked().find(soname);
    if (found == Linked().end()) {
        Log::Warning("library: " + soname + " is not linked into the page");
        return nullptr;
    }
    // The handle is the address of the library's own symbol table. The const_cast only fits it to
    // the constructor's void*; Find reads it as const again.
    const void* symbols = &found->second;
    return &opened.emplace(soname, SharedLibrary(soname, const_cast<void*>(symbols))).first->second;
}

void* SharedLibrary::Find(const char* symbol) const {
    const auto& symbols = *static_cast<const Symbols*>(handle_);
    if (const auto it = symbols.find(symbol); it != symbols.end()) {
        return it->second;
    }
    Log::Warning("library: " + soname_ + " has no " + symbol);
    return nullptr;
}

}  // namespace engine
