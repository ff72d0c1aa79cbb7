/*
 * Reads and writes the three comfort settings through PlayerPrefs, clamping the lift on both paths
 * so that a stored number outside the range is never returned.
 */
#include "board/PlayerComfort.h"

#include <algorithm>
#include <cmath>

#include "infra/PlayerPrefs.h"

using Utilities::PlayerPrefs;

namespace {

// A getter with a default stores the default for a missing key: asking first keeps reads pure.
bool StoredBool(const std::string& key) {
    return PlayerPrefs::HasKey(key) && PlayerPrefs::GetBool(key, false);
}

float ClampLift(float lift) {
    // std::clamp would let NaN through, as its comparisons are all false. Infinities also become
    // the default 2.6, not the nearer limit, while a finite 9 becomes 4.
    if (!std::isfinite(lift)) {
        return PlayerComfort::LIFT_DEFAULT;
    }
    return std::clamp(lift, PlayerComfort::LIFT_MIN, PlayerComfort::LIFT_MAX);
}

}  // namespace

bool PlayerComfort::IsColourBlind() {
    return StoredBool(KEY_COLOUR_BLIND);
}

float PlayerComfort::LiftDistance() {
    if (!PlayerPrefs::HasKey(KEY_LIFT)) {
        return LIFT_DEFAULT;
    }
    return ClampLift(PlayerPrefs::GetFloat(KEY_LIFT, LIFT_DEFAULT));
}

bool PlayerComfort::IsRefreshOnRight() {
    return StoredBool(KEY_REFRESH_RIGHT);
}

void PlayerComfort::SetColourBlind(bool on) {
    PlayerPrefs::SetBool(KEY_COLOUR_BLIND, on);
    PlayerPrefs::Flush();
}

void PlayerComfort::SetLiftDistance(float lift) {
    PlayerPrefs::SetFloat(KEY_LIFT, ClampLift(lift));
    PlayerPrefs::Flush();
}

void PlayerComfort::SetRefreshOnRight(bool right) {
    PlayerPrefs::SetBool(KEY_REFRESH_RIGHT, right);
    PlayerPrefs::Flush();
}
