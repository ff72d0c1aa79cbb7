#include "engine/platform/DesktopPlatform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/SdkFakes.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TestAdvert.h"
#include "engine/time/Time.h"

// POSIX leaves this declaration to the program; it is passed on so that xdg-open inherits our
// environment.
extern char** environ;

namespace engine {

namespace {

// A variable that is set but empty counts as unset. With HOME=/home/u, no XDG_DATA_HOME and the
// folder "game", the data path is /home/u/.local/share/game; without HOME it starts at /tmp.
std::string HomeSubdir(const char* xdgVariable, const char* fallbackBelowHome,
                       const std::string& folderName) {
    if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) {
        return std::string(xdg) + "/" + folderName;
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/" + fallbackBelowHome + "/" + folderName;
}

// A folder that already exists is no error. A failure is only logged and the path returned all the
// same, so construction goes on.
std::string EnsureFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        Log::Error("platform: cannot create folder " + path + ": " + error.message());
    }
    return path;
}

std::string ReadMachineId() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    std::getline(in, id);
    return id;
}

}  // namespace

DesktopFolders DesktopPlatform::FoldersOf(const DesktopPlatformConfig& config) {
    // A given data folder wins over the XDG homes, and the cache goes inside it: "/tmp/t" gives
    // "/tmp/t/cache".
    if (!config.dataDir.empty()) {
        return {config.dataDir, config.dataDir + "/cache"};
    }
    std::string folderName = config.folderName;
    if (folderName.empty()) {
        // Never the XDG homes themselves: whatever is kept would mix with other programs'.
        Log::Error("platform: no data folder and no application folder name given");
        folderName = "unnamed-application";
    }
    return {HomeSubdir("XDG_DATA_HOME", ".local/share", folderName),
            HomeSubdir("XDG_CACHE_HOME", ".cache", folderName)};
}

DesktopPlatform::DesktopPlatform(DesktopPlatformConfig config) : config_(std::move(config)) {
    // Reads config_, not the parameter, which has been moved from by now.
    const DesktopFolders folders = FoldersOf(config_);
    dataPath_ = config_.makeFolders ? EnsureFolder(folders.data) : folders.data;
    cachePath_ = config_.makeFolders ? EnsureFolder(folders.cache) : folders.cache;
    deviceId_ = config_.deviceId;
    // The first source that is not empty wins: the configuration, then the setting, then the
    // machine's file. All may be empty, and the identifier then stays empty.
    if (deviceId_.empty()) {
        deviceId_ = Settings::Get("device_id", "");
    }
    if (deviceId_.empty()) {
        deviceId_ = ReadMachineId();
    }
    if (deviceId_.empty()) {
        Log::Warning("platform: no device identifier (no device_id setting, no /etc/machine-id)");
    }
}

void DesktopPlatform::OpenURL(const std::string& url) {
    // Recorded before the launch check, so OpenedUrls lists links that no browser was started for.
    openedUrls_.push_back(url);
    Log::Diagnostic(LogLevel::Info, "platform: open URL " + url);
    if (!config_.launchBrowser) {
        return;
    }
#ifdef __EMSCRIPTEN__
    Log::Warning("platform: a page starts no programs; URL not opened");  // WebPlatform opens it
#else
    // The URL is passed as one argument to xdg-open, never through a shell.
    pid_t pid = 0;
    char program[] = "xdg-open";
    std::string argument = url;
    // The argument list takes writable char pointers, hence the local copies, and must end with a
    // null. The spawn does not wait for the program; Poll collects it once it has ended.
    char* argv[] = {program, argument.data(), nullptr};
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("platform: xdg-open is not available; URL not opened");
    }
#endif
}

void DesktopPlatform::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
    // Answered from Poll even when the identifier is already known, so the callback never runs
    // inside this call.
    pendingAdvertisingRequests_.push_back(std::move(callback));
}

void DesktopPlatform::Poll() {
    // Reap finished xdg-open children so they do not linger as zombies.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    // The hold is tested before each answer, so a callback that sets it keeps the rest waiting.
    // Each request leaves the queue before its callback runs, which may therefore add another;
    // that one is answered in this same loop.
    while (!advertisingIdHeld_ && !pendingAdvertisingRequests_.empty()) {
        auto callback = std::move(pendingAdvertisingRequests_.front());
        pendingAdvertisingRequests_.pop_front();
        callback(
            config_.advertisingId.empty() ? InstallationAdvertisingId() : config_.advertisingId,
            true, "");
    }
    // Unscaled time, so that slowing or stopping the game's clock does not hold up the adverts.
    const float seconds = Time::unscaledDeltaTime();
    DefaultFakeSdks().ads.Tick(seconds);
    if (activity_) {
        activity_->Tick(seconds);
    }
    TestAdvert::TakeInput();
}

bool DesktopPlatform::AdvertInFront() const {
    return TestAdvert::OnScreen() != nullptr;
}

void DesktopPlatform::DismissAdvert() {
    if (TestAdvert* advert = TestAdvert::OnScreen()) {
        advert->Dismiss();
    }
}

bool DesktopPlatform::CaptureScreenshot(const std::string& pngPath) {
    // Calling an empty std::function would throw, so a backend without capture is answered here.
    if (!screenCapture) {
        Log::Warning("platform: this backend cannot capture the screen");
        return false;
    }
    return screenCapture(pngPath);
}

namespace {
// Returns a reference to the pointer itself, so SetPlatform can assign through it.
PlatformServices*& Installed() {
    static PlatformServices* installed = nullptr;
    return installed;
}
}  // namespace

PlatformServices& Platform() {
    if (PlatformServices* services = Installed()) {
        return *services;
    }
    // Built on the first call with nothing installed, then kept until exit. Its configuration
    // names no folder, so its paths end in "unnamed-application" and are not created.
    static DesktopPlatform fallback([] {
        DesktopPlatformConfig config;
        config.makeFolders = false;
        return config;
    }());
    return fallback;
}

PlatformServices* PlatformInstalled() {
    return Installed();
}

void SetPlatform(PlatformServices* services) {
    // Only the pointer is kept: the caller owns the object and must uninstall it before destroying
    // it. References taken from Platform() earlier still mean the previous services.
    Installed() = services;
}

}  // namespace engine
