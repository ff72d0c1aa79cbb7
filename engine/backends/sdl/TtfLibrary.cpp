/*
 * Fills a table of SDL2_ttf function pointers by symbol name from a shared library, so text
 * drawing calls through the table.
 */
#include "engine/backends/sdl/TtfLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const TtfLibrary* TtfLibrary::Load(const std::string& soname) {
    return LoadFunctionTable<TtfLibrary>(soname, [](const SharedLibrary& library, TtfLibrary& ttf) {
        // The chain stops at the first name that does not bind, so success means that every
        // pointer in the table is set.
        return library.Bind(ttf.Init, "TTF_Init") && library.Bind(ttf.Quit, "TTF_Quit") &&
               library.Bind(ttf.OpenFont, "TTF_OpenFont") &&
               library.Bind(ttf.CloseFont, "TTF_CloseFont") &&
               library.Bind(ttf.SetFontSize, "TTF_SetFontSize") &&
               library.Bind(ttf.FontHeight, "TTF_FontHeight") &&
               library.Bind(ttf.SetFontStyle, "TTF_SetFontStyle") &&
               library.Bind(ttf.SetFontWrappedAlign, "TTF_SetFontWrappedAlign") &&
               library.Bind(ttf.RenderUTF8_Blended_Wrapped, "TTF_RenderUTF8_Blended_Wrapped");
    });
}

}  // namespace engine
