#pragma once
// Platform services on a desktop (and under the headless backend): folders under the XDG homes
// or one data folder given, the device identifier from a setting or /etc/machine-id, recorded
// links, an advertising identifier of the installation (engine/platform/AdvertisingId.h), and the
// test stand-ins for the phone's ad code (the test ad network, and the Android activity the
// application installs), advanced once a frame by Poll; while one of their adverts is on
// screen it takes the frame's input (TestAdvert::TakeInput).

#include <deque>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

struct DesktopPlatformConfig {
    std::string dataDir;     // empty: $XDG_DATA_HOME/<folderName> and $XDG_CACHE_HOME/<folderName>
    std::string folderName;  // the application's folder under the XDG homes
    std::string deviceId;    // empty: setting "device_id", else /etc/machine-id
    bool launchBrowser = false;  // OpenURL starts xdg-open (the real window); tests only record
    std::string advertisingId;   // empty: the installation's own (AdvertisingId.h)
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool makeFolders = true;  // false: the folders are only found (a tool that reads the data)
};

struct DesktopFolders {
    std::string data, cache;
};

class DesktopPlatform : public PlatformServices {
public:
    // Makes the data and cache folders unless told not to.
    explicit DesktopPlatform(DesktopPlatformConfig config = {});
    // Where a platform made from `config` keeps its data and cache; makes nothing.
    static DesktopFolders FoldersOf(const DesktopPlatformConfig& config);

    std::string PersistentDataPath() const override { return dataPath_; }
    std::string TemporaryCachePath() const override { return cachePath_; }
    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }
    void OpenURL(const std::string& url) override;
    std::string DeviceUniqueIdentifier() const override { return deviceId_; }
    void RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) override;
    NetworkReachability InternetReachability() const override { return config_.reachability; }
    bool CaptureScreenshot(const std::string& pngPath) override;
    AndroidActivity* CurrentActivity() override { return activity_; }
    // The stand-in for the Android activity (not owned; nullptr: none, as on a plain desktop).
    void SetActivity(AndroidActivity* activity) { activity_ = activity; }
    bool AdvertInFront() const override;
    void DismissAdvert() override;

    void Poll() override;

    // Installed by a backend that can draw; without it CaptureScreenshot fails.
    std::function<bool(const std::string&)> screenCapture;

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    void SetReachability(NetworkReachability reachability) { config_.reachability = reachability; }
    // While held, advertising-identifier requests wait unanswered (a slow device, in tests).
    void HoldAdvertisingIdentifier(bool held) { advertisingIdHeld_ = held; }
    // The identifier to deliver instead of the installation's own; empty restores it.
    void SetAdvertisingIdentifier(std::string id) { config_.advertisingId = std::move(id); }

private:
    DesktopPlatformConfig config_;
    std::string dataPath_;
    std::string cachePath_;
    std::string deviceId_;
    bool quitRequested_ = false;
    bool advertisingIdHeld_ = false;
    std::vector<std::string> openedUrls_;
    AndroidActivity* activity_ = nullptr;
    std::deque<AdvertisingIdCallback> pendingAdvertisingRequests_;
};

}  // namespace engine
