#pragma once
// Sharing from a browser page: the system's share sheet through the Web Share API (with the
// screenshot where the browser can share files), else the subject and text on the clipboard, as
// on the desktop.

#include "engine/platform/Sdk.h"

namespace engine {

class WebShareSheet : public ShareSheet {
public:
    // True when the sheet or the clipboard took the request (both answer later, in the page);
    // false when the browser has neither.
    bool Share(const std::string& subject, const std::string& text,
               const std::string& imagePath) override;
    bool CopiesToClipboard() const override;
};

}  // namespace engine
