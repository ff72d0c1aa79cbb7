#pragma once
// Platform services in a browser page: the desktop's (settings, test ad network, advertising
// identifier), with links opened in a new tab, the data folder in IndexedDB (WebStorage), and a
// device identifier made once per browser profile and kept in the data folder, since a page
// has no machine identifier.

#include "engine/platform/DesktopPlatform.h"

namespace engine {

class WebPlatform : public DesktopPlatform {
public:
    // config.dataDir: the folder in IndexedDB (WebStorage::kDataFolder) unless a test names
    // another.
    explicit WebPlatform(DesktopPlatformConfig config);

    void OpenURL(const std::string& url) override;
    bool KeepsMadeAssets() const override { return false; }
};

}  // namespace engine
