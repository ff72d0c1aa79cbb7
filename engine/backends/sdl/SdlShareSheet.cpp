/*
 * Joins subject and text with a line break for the clipboard, whose outcome alone decides the
 * result; an image's path is logged first, even when the copy then fails.
 */
#include "engine/backends/sdl/SdlShareSheet.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlShareSheet::Share(const std::string& subject, const std::string& text,
                          const std::string& imagePath) {
    if (!imagePath.empty()) {
        Log::Info("share: screenshot at " + imagePath);
    }
    const std::string clip = subject + "\n" + text;
    if (SDL_SetClipboardText(clip.c_str()) != 0) {
        Log::Warning(std::string("share: cannot put the link on the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
