/*
 * Drives one board cell: its content state, its front sprite and the effects of previewing,
 * clearing and ending the game. SetActive writes status, IdSprite and isAbilityFull together. A
 * preview leaves status and IdSprite alone, so ResetSprite can restore the picture from them.
 * Delayed work carries Refs and copied values because it runs after the call that started it.
 */
#include "board/Cell.h"

#include <cstdlib>
#include <string>

#include "board/Data.h"
#include "board/MyResources.h"
#include "board/PoolAddTime.h"
#include "board/PoolCrack.h"
#include "board/PoolsBlockEnd.h"
#include "board/PoolsBomb.h"
#include "board/PoolsRocket.h"
#include "board/RealTimeDelay.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "infra/GameRandom.h"
#include "infra/Pools.h"

namespace {

constexpr float kBurstSeconds = 1.5f;
constexpr float kBurstZ = -4;

const MyResources* Sprites() {
    return MyResources::instance.get();
}

}  // namespace

void Cell::RemapReferences(const engine::CloneMap& map) {
    sprFront = map.Remap(sprFront);
    spriteMask = map.Remap(spriteMask);
}

void Cell::ShowFront() {
    if (const MyResources* sprites = Sprites()) {
        sprFront->sprite = sprites->CellFront(IdSprite);
    }
}

void Cell::ShowEmpty() {
    if (const MyResources* sprites = Sprites()) {
        sprFront->sprite = sprites->spriteNet;
    }
}

// Content 0 empties the cell, and isActive then decides isAbilityFull. Other content marks the
// cell taken whatever isActive says, which only switches the game object. IdSprite is stored first
// because ShowFront reads it.
void Cell::SetActive(bool isActive, int32_t idSprite, int32_t content) {
    IdSprite = idSprite;
    if (content == 0) {
        sprFront->color = engine::Color::White();
        ShowEmpty();
        status = STATUS_EMPTY;
        isAbilityFull = isActive;
        return;
    }
    ShowFront();
    status = content;
    gameObject().SetActive(isActive);
    isAbilityFull = true;
}

void Cell::Reset() {
    sprFront->color = engine::Color::Clear();
    isAbilityFull = status != STATUS_EMPTY;
}

void Cell::Clear() {
    sprFront->color = engine::Color::Clear();
}

// The block goes behind the cell before the front fades, so it shows through. Fades last a random
// 1 to 6 s, so cells do not vanish in step. In other variants the block keeps the sprite it
// already has.
void Cell::Clear(float delta) {
    if (PoolsBlockEnd* pool = PoolsBlockEnd::instance.get()) {
        if (BlockEndGame* block = pool->GetObjectForType()) {
            block->SetTranform(transform());
            const MyResources* sprites = Sprites();
            if (sprites && session->idTypeGame == Data::VARIANT_BOMBS) {
                block->SetSprite(sprites->spriteCellBomb);
            } else if (sprites && session->idTypeGame == Data::VARIANT_TIMED) {
                block->SetSprite(sprites->spriteCellTime);
            }
        }
    }
    engine::Tween::Tint(*sprFront, engine::Color::Clear(), GameRandom::Range(1.0f, 6.0f))
        .SetDelay(delta)
        .SetUpdate(true);
}

// Cells start 0.05 s apart by index: index 4 starts after 0.5 + 0.2 = 0.7 s.
void Cell::Effect(engine::Color color, int index) {
    engine::Tween::Tint(*sprFront, color, 0.1f)
        .SetDelay(0.5f + 0.05f * static_cast<float>(index))
        .SetUpdate(true);
}

// delta counts as a distance, so -3 and 3 burst after the same delay and 0 adds none. The burst is
// looked up by the colour index as text, such as "3"; idSprite is copied, so later changes to the
// cell do not alter it.
void Cell::EatEffect(int32_t idSprite, int delta) {
    const engine::Ref<Cell> self(this);
    RunAfterRealSeconds(
        static_cast<float>(std::abs(delta)) * Data::DISTANCE_EFFECT,
        [self, idSprite] {
            Pools* pools = Pools::instance.get();
            if (!pools) {
                return;
            }
            engine::GameObject* burst = pools->GetObjectForType(std::to_string(idSprite));
            if (!burst) {
                return;
            }
            const engine::Vec3 at = self->transform().position();
            burst->transform().SetPosition({at.x, at.y, kBurstZ});
            pools->PoolObject(burst, kBurstSeconds);
        },
        this);
}

// status picks the one holder to ask; a cell without an item reaches the default and does nothing.
void Cell::ShakeItem(int i, int j, bool isShake) const {
    switch (status) {
        case STATUS_TIME:
            if (PoolAddTime* holder = PoolAddTime::instance.get()) {
                holder->Effect(i, j, isShake);
            }
            break;
        case STATUS_COLLECTIBLE:
            if (PoolsRocket* holder = PoolsRocket::instance.get()) {
                holder->Effect(i, j, isShake);
            }
            break;
        case STATUS_BOMB:
            if (PoolsBomb* holder = PoolsBomb::instance.get()) {
                holder->Effect(i, j, isShake);
            }
            break;
        default:
            break;
    }
}

void Cell::ChangeSprite(int i, int j) {
    ShowEmpty();
    if (PoolCrack* pool = PoolCrack::instance.get()) {
        if (CrackController* crack = pool->GetObjectForType(false, true)) {
            crack->SetTranform(1.0f, transform().position(), IdSprite);
        }
    }
    // Runs with status unchanged, so an item on the previewed cell is still found and animated.
    ShakeItem(i, j, true);
}

void Cell::ResetSprite(int i, int j) {
    if (status == STATUS_EMPTY) {
        ShowEmpty();
    } else {
        ShowFront();
        if (PoolCrack* pool = PoolCrack::instance.get()) {
            pool->PoolObject(false);
        }
    }
    ShakeItem(i, j, false);
}

void Cell::SetSpriteMask(bool isActive, float time) {
    // The Ref is copied so the callback does not need the cell, and it is tested when the delay
    // ends, as the mask may be gone by then.
    const engine::Ref<engine::SpriteMask> mask = spriteMask;
    RunAfterRealSeconds(time, [mask, isActive] {
        if (mask) {
            mask->enabled = isActive;
        }
    });
}
