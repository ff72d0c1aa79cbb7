#pragma once
// The game's colours: six jewel colours that stay apart on a phone (also for colour-blind
// players the hues are spread and the lightness differs), on a dark blue-violet ground.

#include <array>

#include "scenes/art/ArtColor.h"

class Palette {
public:
    Palette() = delete;

    // By colour index: skyblue, green, pink, red, purple, orange.
    static constexpr std::array<Rgba, 6> CELL = {Hex(0x2FC1F5), Hex(0x5ED33A), Hex(0xFF70C8),
                                                 Hex(0xF23C4C), Hex(0x9A5CF2), Hex(0xFF962A)};
    static constexpr Rgba GREY = Hex(0x8E93AE);  // the end-of-game block

    static constexpr Rgba GROUND_TOP = Hex(0x2E2A78);  // screen background
    static constexpr Rgba GROUND_BOTTOM = Hex(0x15123F);
    static constexpr Rgba BOARD = Hex(0x1A1748);  // inside the board frame
    static constexpr Rgba INK = Hex(0x1B1140);    // outlines and shadows of word art and icons

    static constexpr Rgba GOLD = Hex(0xFFC62E);
    static constexpr Rgba BOMB_EMBER = Hex(0xFF6A2A);  // the glow around the bomb game's board
    static constexpr Rgba SKIN = Hex(0xFFD7B5);
};
