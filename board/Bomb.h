#pragma once
// A bomb standing on a filled cell of the bomb variant. It shows the moves left before it goes
// off; when it reaches 0 on a cell that is still filled it explodes and the game ends.
// Clearing its cell removes it. While a drag would clear its cell it bobs up and down.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

class Bomb : public engine::Behaviour<Bomb> {
public:
    static constexpr int32_t kStartCount = 10;  // moves of a newly placed bomb
    static constexpr int kStateExplode = 2;

    engine::Ref<engine::TextMesh> txtCount;  // the countdown
    // Its look (fuse swaying, spark flickering), driven by its own fixed-step clip.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    bool isShake = false;   // the hover animation runs
    engine::Vec3 localPos;  // local position at rest
    int32_t Count = 0;      // moves left
    int32_t IBomb = 0;      // its cell's row
    int32_t JBomb = 0;      // its cell's column
    bool IsEat = false;     // its cell was cleared; the bomb is about to go

    void RemapReferences(const engine::CloneMap& map) override;

    // Puts it at `position` (world) on cell (i, j) and shows its count.
    void SetTranform(engine::Vec3 position, int i, int j);
    bool CheckVisible(int i, int j) const { return IBomb == i && JBomb == j; }
    void Shake();
    void Idle();
    void SetCount(int32_t count);
    void SetTxtCount();
    // kStateExplode: the explosion, which destroys every bomb. Other states do nothing.
    void SetState(int state);
};
