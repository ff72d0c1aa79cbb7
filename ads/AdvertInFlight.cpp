/*
 * Follows one advert through kind_: Begin opens the flight, and End, or Watch after too long a
 * silence, closes it. froze_ records whether this object stopped the game, so ending an advert
 * that never froze leaves the time scale alone.
 */
#include "ads/AdvertInFlight.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

void AdvertInFlight::Begin(Kind kind) {
    kind_ = kind;
    paid_ = false;
    silentSeconds_ = 0;
}

void AdvertInFlight::Heard() {
    silentSeconds_ = 0;
}

void AdvertInFlight::Freeze() {
    engine::Time::SetTimeScale(0);
    froze_ = true;
}

void AdvertInFlight::Thaw() {
    if (froze_) {
        engine::Time::SetTimeScale(1);
    }
    froze_ = false;
}

void AdvertInFlight::End() {
    Thaw();
    kind_ = Kind::None;
    silentSeconds_ = 0;
}

bool AdvertInFlight::TakePayout() {
    // Begin clears paid_, which lets the next advert pay.
    if (!active() || paid_) {
        return false;
    }
    paid_ = true;
    return true;
}

bool AdvertInFlight::Watch(float realSeconds, float limit, const std::string& who) {
    if (!active()) {
        return false;
    }
    silentSeconds_ += realSeconds;
    // With a limit of 120, silence of 119 s passes and 120 s gives up.
    if (silentSeconds_ < limit) {
        return false;
    }
    engine::Log::Error(who + ": the ad network said nothing for " +
                       std::to_string(static_cast<int>(limit)) +
                       " s after a show; the advert is given up and the game goes on");
    End();
    return true;
}
