#pragma once
// A bomb standing on a filled cell of the bomb variant. The board reads where it stands, its
// countdown and whether its cell was cleared; placing, counting down and the hover animation
// come with the board items.

#include <cstdint>

#include "engine/core/Component.h"

class Bomb : public engine::Behaviour<Bomb> {
public:
    bool isShake = false;  // the hover animation runs
    int32_t Count = 0;     // moves left
    int32_t IBomb = 0;     // its cell's row
    int32_t JBomb = 0;     // its cell's column
    bool IsEat = false;    // its cell was cleared; the bomb is about to go

    bool CheckVisible(int i, int j) const { return IBomb == i && JBomb == j; }
    void Shake() { isShake = true; }
    void Idle() { isShake = false; }
};
