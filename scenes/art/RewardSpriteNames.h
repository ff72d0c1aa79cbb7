#pragma once
// Names of the generated sprites of the reward screens (envelope popup, cash-out, stamina), as
// registered with engine::Resources by GenerateSprites(). UI sprites, one pixel per design
// pixel.

class RewardSpriteNames {
public:
    RewardSpriteNames() = delete;

    static constexpr const char* ENVELOPE_CLOSED = "envelope_closed";  // 300 x 380, sealed
    static constexpr const char* ENVELOPE_OPEN = "envelope_open";      // open, gold coins
    static constexpr const char* ENVELOPE_OPEN_B = "envelope_open_b";  // open, bank notes
    static constexpr const char* ENVELOPE_TITLE = "title_envelope";    // "LUCKY ENVELOPE"
    static constexpr const char* CASH_OUT_TITLE = "title_cashout";     // "CASH OUT"
    static constexpr const char* ICON_CASH = "icon_cash";              // 112 x 112 coin
    static constexpr const char* ICON_STAR = "icon_star";              // 112 x 112 star
    static constexpr const char* ICON_STAMINA = "icon_stamina";        // 112 x 112 bolt
};
