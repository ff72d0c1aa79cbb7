#pragma once
// The advert one ad component asked the network to show, from the show request until the
// network reports it over. Each component acts only on the events of its own advert: the
// network's events reach every subscriber, and a video must pay once, through whoever showed
// it.
//
// The game stands still while the advert is up (Freeze). End() always lets it run again, and
// Watch() ends an advert the network has lost track of, so the game never stays frozen:
//  - the game is back in front after the advert was up (a phone's ad activity has closed; the
//    desktop's test advert has gone) and no close event came within a short grace;
//  - the network has been silent about it for too long (a hung advert): it is given up and its
//    screen taken back.

#include <string>

class AdvertInFlight {
public:
    enum class Kind { None, Video, Interstitial };
    // What Watch found.
    enum class Watched {
        Running,  // nothing to do
        Gone,     // back in front with no close event: act as on the close (then End)
        GivenUp,  // silent too long: over (as after End), its screen taken back
    };

    static constexpr float kDefaultWatchdogSeconds = 120;  // setting "ads_watchdog_seconds"
    // Real seconds back in front that a late close event may still take.
    static constexpr float kLateCloseSeconds = 1.5f;

    void Begin(Kind kind);  // at the show request; the watch starts
    bool Is(Kind kind) const { return kind_ == kind; }
    bool active() const { return kind_ != Kind::None; }
    void Heard();   // the network said something about it: the watch starts again
    void Opened();  // the network reports it on screen (and Heard)
    void Freeze();  // the game's time scale to 0 until Thaw or End
    void Thaw();    // the time scale back to 1 if this advert froze it
    void End();     // over: thawed, and no advert in flight
    // True the first time only: an advert pays out once, whatever the network repeats.
    bool TakePayout();

    // Once a frame, in real seconds; `limit` is the watchdog's. `who` names the component in
    // the log line.
    Watched Watch(float realSeconds, float limit, const std::string& who);

private:
    Kind kind_ = Kind::None;
    bool froze_ = false;
    bool paid_ = false;
    bool up_ = false;  // opened, or seen in front of the game
    float silentSeconds_ = 0;
    float backSeconds_ = 0;  // in front again since
};
