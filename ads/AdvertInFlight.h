#pragma once
// The advert one ad component asked the network to show, from the show request until the
// network reports it over. Each component acts only on the events of its own advert: the
// network's events reach every subscriber, and a video must pay once, through whoever showed
// it.
//
// The game stands still while the advert is up (Freeze). End() always lets it run again, and
// the watch gives up on an advert the network has been silent about for too long (a hung
// advert, a lost close event), so the game never stays frozen.

#include <string>

class AdvertInFlight {
public:
    enum class Kind { None, Video, Interstitial };

    static constexpr float kDefaultWatchdogSeconds = 120;  // setting "ads_watchdog_seconds"

    void Begin(Kind kind);  // at the show request; the watch starts
    bool Is(Kind kind) const { return kind_ == kind; }
    bool active() const { return kind_ != Kind::None; }
    void Heard();   // the network said something about it: the watch starts again
    void Freeze();  // the game's time scale to 0 until Thaw or End
    void Thaw();    // the time scale back to 1 if this advert froze it
    void End();     // over: thawed, and no advert in flight
    // True the first time only: an advert pays out once, whatever the network repeats.
    bool TakePayout();

    // Counts real seconds of silence; true once, when `limit` is passed (the advert is then
    // over, as after End). `who` names the component in the log line.
    bool Watch(float realSeconds, float limit, const std::string& who);

private:
    Kind kind_ = Kind::None;
    bool froze_ = false;
    bool paid_ = false;
    float silentSeconds_ = 0;
};
