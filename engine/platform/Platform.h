#pragma once
// Platform services the game asks of the device: folders, quitting, links, identifiers,
// reachability, screen capture and the Android activity bridge.
// The backends install an implementation; `DesktopPlatform` serves desktop and tests.

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// Completion of the advertising-identifier request: id (empty when unknown), whether the user
// allows tracking, and an error text (empty on success). Delivered on the main thread.
using AdvertisingIdCallback =
    std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

// The application's current Android activity: its methods called by name, each with text
// arguments. Its answers to the game come back by method name to a named scene object
// (SendMessage, engine/core/Messages.h), on the main thread.
class AndroidActivity {
public:
    virtual ~AndroidActivity() = default;
    virtual void Call(const std::string& method, const std::vector<std::string>& args) = 0;
    // A method that answers yes or no; an unknown one answers false.
    virtual bool CallBool(const std::string& method, const std::vector<std::string>& args) = 0;
    // Once a frame with the real seconds since the last: a desktop stand-in delivers its answers
    // here; a real activity answers by itself.
    virtual void Tick(float /*realSeconds*/) {}
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    virtual std::string PersistentDataPath() const = 0;  // no trailing slash; exists
    virtual std::string TemporaryCachePath() const = 0;  // no trailing slash; exists
    // Whether pictures and sounds made at run time are kept in TemporaryCachePath for the next
    // start. Not in a browser page: its folders are read back from IndexedDB before the game
    // starts, and reading megabytes of pictures there costs more than making them again between
    // frames.
    virtual bool KeepsMadeAssets() const { return true; }
    virtual void Quit() = 0;  // ends the frame loop after this frame
    virtual bool QuitRequested() const = 0;
    virtual void OpenURL(const std::string& url) = 0;
    virtual std::string DeviceUniqueIdentifier() const = 0;
    virtual void RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) = 0;
    virtual NetworkReachability InternetReachability() const = 0;
    // Writes what the player sees to a PNG file; false when this backend cannot capture.
    virtual bool CaptureScreenshot(const std::string& pngPath) = 0;
    // The current Android activity; nullptr where there is none.
    virtual AndroidActivity* CurrentActivity() = 0;
    // Whether an advert's full screen is in front of the game now (a phone: an ad activity
    // over the game's; the desktop: the test ad network's advert). The game is back in front
    // when it is false again after a show.
    virtual bool AdvertInFront() const { return false; }
    // Takes the screen back from an advert the game has given up on.
    virtual void DismissAdvert() {}
    // Delivers the answers of asynchronous requests; the engine calls it once a frame.
    virtual void Poll() {}
};

// The installed services. Until a backend installs its own, a DesktopPlatform is used, which
// makes no folder: nothing is stored by mistake under an application's name that is not ours.
PlatformServices& Platform();
PlatformServices* PlatformInstalled();         // nullptr while the default serves
void SetPlatform(PlatformServices* services);  // nullptr restores the default

}  // namespace engine
