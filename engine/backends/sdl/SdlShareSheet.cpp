/*
 * Replaces the clipboard with the subject, a line break and the text; a failed copy is only
 * logged, and the image path is still reported unless empty.
 */
#include "engine/backends/sdl/SdlShareSheet.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

void SdlShareSheet::Share(const std::string& subject, const std::string& text,
                          const std::string& imagePath) {
    const std::string clip = subject + "\n" + text;
    if (SDL_SetClipboardText(clip.c_str()) != 0) {
        Log::Warning(std::string("share: cannot put the link on the clipboard: ") + SDL_GetError());
    }
    if (!imagePath.empty()) {
        Log::Info("share: screenshot at " + imagePath);
    }
}

}  // namespace engine
