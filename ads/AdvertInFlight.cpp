/*
 * Tracks one advert from request to end and decides when its owner should stop waiting for the
 * network. The owner calls Begin, passes on what the network reports through Heard and Opened, and
 * calls Watch each frame, which keeps two clocks: silence, and time back in front.
 */
#include "ads/AdvertInFlight.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"

void AdvertInFlight::Begin(Kind kind) {
    kind_ = kind;
    paid_ = false;
    up_ = false;
    silentSeconds_ = 0;
    backSeconds_ = 0;
}

void AdvertInFlight::Heard() {
    silentSeconds_ = 0;
}

void AdvertInFlight::Opened() {
    Heard();
    up_ = true;
}

void AdvertInFlight::Freeze() {
    engine::Time::SetTimeScale(0);
    froze_ = true;
}

void AdvertInFlight::Thaw() {
    // Only a freeze made through this object is undone, so ending an advert that never froze the
    // game leaves the time scale alone.
    if (froze_) {
        engine::Time::SetTimeScale(1);
    }
    froze_ = false;
}

void AdvertInFlight::End() {
    Thaw();
    kind_ = Kind::None;
    silentSeconds_ = 0;
    backSeconds_ = 0;
}

bool AdvertInFlight::TakePayout() {
    if (!active() || paid_) {
        return false;
    }
    paid_ = true;
    return true;
}

AdvertInFlight::Watched AdvertInFlight::Watch(float realSeconds, float limit,
                                              const std::string& who) {
    if (!active()) {
        return Watched::Running;
    }
    if (engine::Platform().AdvertInFront()) {
        up_ = true;
        backSeconds_ = 0;
    } else if (up_) {
        backSeconds_ += realSeconds;
        if (backSeconds_ >= kLateCloseSeconds) {
            engine::Log::Warning(who +
                                 ": the advert has gone but the ad network never reported it "
                                 "closed; the game goes on");
            return Watched::Gone;
        }
    }
    // Silence also counts while the advert is in front.
    silentSeconds_ += realSeconds;
    if (silentSeconds_ < limit) {
        return Watched::Running;
    }
    engine::Log::Error(who + ": the ad network said nothing for " +
                       std::to_string(static_cast<int>(limit)) +
                       " s after a show; the advert is given up and the game goes on");
    // Ended before the dismissal, so a close event raised by it finds nothing in flight.
    End();
    engine::Platform().DismissAdvert();
    return Watched::GivenUp;
}
