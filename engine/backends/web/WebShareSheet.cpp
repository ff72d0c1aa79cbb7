/*
 * Hands a share request from C++ to the page, which tries the Web Share API first and the
 * clipboard second. The script returns 1 once either has taken the request and 0 when there is
 * neither, and Share turns that into its result and a warning.
 */
#include "engine/backends/web/WebShareSheet.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// clang-format off
EM_JS(int, tessera_has_share_sheet, (), {
    return navigator.share ? 1 : 0;
});

EM_JS(int, tessera_share, (const char* subjectText, const char* bodyText, const char* imagePath), {
    const title = UTF8ToString(subjectText);
    const text = UTF8ToString(bodyText);
    const path = UTF8ToString(imagePath);
    if (navigator.share) {
        const data = {title: title, text: text};
        // An empty imagePath arrives as an empty string, which is false in JavaScript, so only the
        // title and text are shared.
        if (path) {
            try {
                const file = new File([FS.readFile(path)], "tessera.png", {type: "image/png"});
                // A file that cannot be read throws before data.files is set, so the share goes on
                // without the picture.
                if (navigator.canShare && navigator.canShare({files: [file]})) data.files = [file];
            } catch (e) {
                console.warn("tessera: the screenshot cannot be shared:", e);
            }
        }
        // The promise settles after this function has returned 1, so a cancelled or refused share
        // shows up in the console and not in the result of Share.
        navigator.share(data).catch((e) => console.info("tessera: share ended:", e.name));
        return 1;
    }
    const clip = title + "\n" + text;
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(clip).catch((e) => console.warn("tessera: no clipboard:", e));
        return 1;
    }
    return 0;
});
// clang-format on

}  // namespace

bool WebShareSheet::Share(const std::string& subject, const std::string& text,
                          const std::string& imagePath) {
    if (tessera_share(subject.c_str(), text.c_str(), imagePath.c_str()) == 0) {
        Log::Warning("share: this browser can neither share nor copy to the clipboard");
        return false;
    }
    return true;
}

bool WebShareSheet::CopiesToClipboard() const {
    // Matches the order in tessera_share, where the clipboard is tried when navigator.share is
    // missing. The clipboard itself is not tested here.
    return tessera_has_share_sheet() == 0;
}

}  // namespace engine
