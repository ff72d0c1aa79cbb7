#pragma once
// An extra-time item standing on a filled cell of the timed variant. The board reads where it
// stands, its seconds and whether its cell was cleared; placing, counting down, the hover
// animation and the flight to the countdown bar come with the board items.

#include <cstdint>

#include "engine/core/Component.h"

class TimeAdd : public engine::Behaviour<TimeAdd> {
public:
    bool isShake = false;  // the hover animation runs
    int32_t Count = 0;     // seconds
    int32_t IAddTime = 0;  // its cell's row
    int32_t JAddTime = 0;  // its cell's column
    bool IsEat = false;    // its cell was cleared

    bool CheckVisible(int i, int j) const { return IAddTime == i && JAddTime == j; }
    void Shake() { isShake = true; }
    void Idle() { isShake = false; }
    // Collected: leaves the board (for now straight back to its holder).
    void Fly();
};
