#pragma once
// A collectible (star or red envelope) standing on a filled cell. The board tells it when its
// cell is cleared; the rewards, the spin and the decorative rockets come with the board items.

#include <cstdint>

#include "engine/core/Component.h"

class Rocket : public engine::Behaviour<Rocket> {
public:
    bool isShake = false;
    int32_t IRocket = 0;  // its cell's row
    int32_t JRocket = 0;  // its cell's column

    bool CheckVisible(int i, int j) const { return IRocket == i && JRocket == j; }
    void Shake() { isShake = true; }
    void Idle() { isShake = false; }
    // Collected after |delta| x 0.1 s of real time (at once for 0); isHide has no effect.
    void SetInvisible(int delta, bool isHide);
};
