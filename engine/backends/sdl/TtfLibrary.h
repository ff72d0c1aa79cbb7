#pragma once
// SDL2_ttf, loaded when a text is first drawn that no cached picture holds, rather than at
// start: a start that shows only texts it has drawn before maps neither it nor FreeType,
// HarfBuzz and their libraries. Main thread only.

#include <SDL_ttf.h>  // the types and constants; the functions come from the loaded library

#include <string>

namespace engine {

struct TtfLibrary {
    static constexpr const char* kSoname = "libSDL2_ttf-2.0.so.0";

    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&TTF_FontHeight) FontHeight = nullptr;
    decltype(&TTF_SetFontStyle) SetFontStyle = nullptr;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;

    // The functions of `soname` (loaded once), or nullptr, logged, when it cannot be loaded or
    // lacks one of them.
    static const TtfLibrary* Load(const std::string& soname = kSoname);
};

}  // namespace engine
