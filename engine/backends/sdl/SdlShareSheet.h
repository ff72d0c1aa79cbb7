#pragma once
// The desktop's share sheet: there is no system sheet, so the subject and text go to the
// clipboard and the image's path to the log.

#include <string>

#include "engine/platform/Sdk.h"

namespace engine {

class SdlShareSheet : public ShareSheet {
public:
    bool Share(const std::string& subject, const std::string& text,
               const std::string& imagePath) override;
    bool CopiesToClipboard() const override { return true; }
};

}  // namespace engine
