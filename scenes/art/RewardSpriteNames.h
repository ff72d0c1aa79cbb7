#pragma once
// Names of the generated sprites of the reward screens (envelope popup, cash-out, stamina), as
// registered with engine::Resources by GenerateSprites(). UI sprites, one pixel per design
// pixel.

class RewardSpriteNames {
public:
    RewardSpriteNames() = delete;

    static constexpr const char* ENVELOPE_CLOSED = "envelope_closed";  // 300 x 380, sealed
    // The opened envelope in the pieces its skeleton moves.
    static constexpr const char* ENVELOPE_BACK = "envelope_back";    // 300 x 380, the inside
    static constexpr const char* ENVELOPE_GLOW = "envelope_glow";    // light behind the contents
    static constexpr const char* ENVELOPE_COINS = "envelope_coins";  // contents: gold coins
    static constexpr const char* ENVELOPE_NOTES = "envelope_notes";  // ... bank notes (B version)
    static constexpr const char* ENVELOPE_CARD = "envelope_card";    // the amount is written on it
    static constexpr const char* ENVELOPE_FRONT = "envelope_front";  // the pocket
    static constexpr const char* ENVELOPE_FLAP = "envelope_flap";    // closed, with the seal
    static constexpr const char* ENVELOPE_FLAP_INSIDE = "envelope_flap_inside";  // folded back
    static constexpr const char* ENVELOPE_TITLE = "title_envelope";              // "LUCKY ENVELOPE"
    static constexpr const char* CASH_OUT_TITLE = "title_cashout";               // "CASH OUT"
    static constexpr const char* ICON_CASH = "icon_cash";                        // 112 x 112 coin
    static constexpr const char* ICON_STAR = "icon_star";                        // 112 x 112 star
    static constexpr const char* ICON_STAMINA = "icon_stamina";                  // 112 x 112 bolt
};
