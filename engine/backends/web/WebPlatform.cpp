/*
 * Fits the desktop platform to a browser page by changing its configuration before the base class
 * is built and by sending web links to a new tab. ForThePage settles the device identifier and
 * turns off the browser launch; the base constructor then receives the result. OpenURL runs the
 * base version first, then opens the link through the page.
 */
#include "engine/backends/web/WebPlatform.h"

#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/storage/DurableFile.h"

namespace engine {

namespace {

// clang-format off
EM_JS(void, tessera_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

// The identifier stored in the data folder, made (128 random bits, hex) at the first start.
std::string StoredDeviceId(const std::string& dataFolder) {
    const std::string path = dataFolder + "/device-id";
    if (auto stored = DurableFile::ReadWhole(path); stored && !stored->empty()) {
        return *stored;
    }
    // Four 32-bit draws, each padded to eight hex digits, give a fixed 32 characters: a draw of
    // 0x2a becomes "0000002a". The ninth byte of part holds the terminating zero.
    std::random_device random;  // the browser's crypto.getRandomValues
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
        id += part;
    }
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (auto failed = DurableFile::ReplaceWhole(path, id)) {
        // A failed write is not fatal: this run still gets its identifier, but with no file to
        // read the next start makes a different one.
        Log::Warning("platform: cannot store the device identifier: " + failed->message);
    }
    return id;
}

DesktopPlatformConfig ForThePage(DesktopPlatformConfig config) {
    // An identifier in the configuration or in the settings wins, and then the data folder is
    // neither read nor written here.
    if (config.deviceId.empty() && Settings::Get("device_id", "").empty()) {
        config.deviceId = StoredDeviceId(config.dataDir);
    }
    config.launchBrowser = false;  // links open through the page, below
    return config;
}

}  // namespace

WebPlatform::WebPlatform(DesktopPlatformConfig config)
    : DesktopPlatform(ForThePage(std::move(config))) {}

void WebPlatform::OpenURL(const std::string& url) {
    DesktopPlatform::OpenURL(url);  // recorded and logged
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
        tessera_open_url(url.c_str());
    } else {
        Log::Warning("platform: only web links open in a browser page");
    }
}

}  // namespace engine
