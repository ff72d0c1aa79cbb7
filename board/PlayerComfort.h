#pragma once
// The player's comfort settings, stored in the preferences store under keys of their own:
// colour-blind mode (each jewel colour also carries a white glyph), how far above the finger a
// lifted piece floats, and which side of the tray the refresh button sits on (left-handed play).
// Reading never writes: a missing value, or one of another type, reads as the default.

#include <string>

class PlayerComfort {
public:
    PlayerComfort() = delete;

    static inline const std::string KEY_COLOUR_BLIND = "BlockPelora_comfort_colour_blind";
    static inline const std::string KEY_LIFT = "BlockPelora_comfort_lift";
    static inline const std::string KEY_REFRESH_RIGHT = "BlockPelora_comfort_refresh_right";

    static constexpr float LIFT_DEFAULT = 2.6f;  // world units above the finger
    static constexpr float LIFT_MIN = 1.5f;
    static constexpr float LIFT_MAX = 4.0f;

    static bool IsColourBlind();
    static float LiftDistance();  // within [LIFT_MIN, LIFT_MAX]
    static bool IsRefreshOnRight();

    // Each stores the value at once (flushed); the lift is clamped to its range first.
    static void SetColourBlind(bool on);
    static void SetLiftDistance(float lift);
    static void SetRefreshOnRight(bool right);
};
