#pragma once
// A collectible standing on a filled cell: a star or a red envelope, told apart by the name of
// its sprite. Clearing its cell collects it (PoolsRocket::DestroyRocket). A red envelope spins
// back and forth for as long as it lives; a star spins only while a drag would clear its cell.

#include <cstdint>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rocket : public engine::Behaviour<Rocket> {
public:
    SessionRef session;                  // the game of this scene, handed by its builder
    static constexpr int32_t kStar = 0;  // sprite ids of the two kinds
    static constexpr int32_t kRedEnvelope = 1;

    bool isShake = false;
    int32_t IRocket = 0;  // its cell's row
    int32_t JRocket = 0;  // its cell's column

    void Start() override;  // a red envelope starts spinning

    // Puts it at `position` (world) on cell (i, j) and grows it to the cell scale.
    void SetTranform(engine::Vec3 position, int i, int j);
    bool CheckVisible(int i, int j) const { return IRocket == i && JRocket == j; }
    void Shake();
    void Idle();
    // Collected after |delta| x 0.1 s of real time (at once for 0); isHide has no effect.
    void SetInvisible(int delta, bool isHide);

    bool IsStar() const;         // its sprite is "starimage"
    bool IsRedEnvelope() const;  // its sprite is "red"

private:
    void Spin();
};
