#pragma once
// An extra-time item standing on a filled cell of the timed variant. It shows its seconds,
// which count down with the countdown's ticks; at 0 it expires and leaves an ordinary filled
// cell. Clearing its cell sends it flying to the countdown bar, which gains its seconds. While
// a drag would clear its cell it rocks.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

class TimeAdd : public engine::Behaviour<TimeAdd> {
public:
    engine::Ref<engine::TextMesh> txtCount;  // the seconds
    bool isShake = false;                    // the hover animation runs
    int32_t Count = 0;                       // seconds
    int32_t IAddTime = 0;                    // its cell's row
    int32_t JAddTime = 0;                    // its cell's column
    bool IsEat = false;                      // its cell was cleared

    void RemapReferences(const engine::CloneMap& map) override;

    // Puts it at `position` (world) on cell (i, j) and shows its seconds.
    void SetTranform(engine::Vec3 position, int i, int j);
    bool CheckVisible(int i, int j) const { return IAddTime == i && JAddTime == j; }
    void Shake();
    void Idle();
    void SetCount(int32_t count);
    void SetTxtCount();
    // Collected: hops up, flies to the countdown bar, adds its seconds there and goes.
    void Fly();
};
