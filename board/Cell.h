#pragma once
// One square of the board: its picture, its content code and the two marks of the drop
// preview and of line clearing. Every content code but STATUS_EMPTY counts as occupied.

#include <cstdint>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

class Cell : public engine::Behaviour<Cell> {
public:
    SessionRef session;  // the game of this scene, handed by its builder
    // Content codes; saved games store these integers (2 is reserved).
    static constexpr int32_t STATUS_EMPTY = 0;
    static constexpr int32_t STATUS_FILLED = 1;  // filled by a piece
    static constexpr int32_t STATUS_BOMB = 3;
    static constexpr int32_t STATUS_COLLECTIBLE = 4;
    static constexpr int32_t STATUS_TIME = 5;  // extra-time item

    engine::Ref<engine::SpriteRenderer> sprFront;  // the picture; its tint fades the cell
    int32_t status = STATUS_EMPTY;                 // content code
    engine::Ref<engine::SpriteMask> spriteMask;    // on while the flash sweep runs
    bool isAbilityFull = false;  // occupied, or would be by the piece being dragged
    bool IsAbilityEat = false;   // in a full line found by the last line test, to be cleared
    int32_t IdSprite = 0;        // colour index
    int32_t RocSprite = 0;       // picture index of the collectible on it

    void RemapReferences(const engine::CloneMap& map) override;

    bool IsAbilityFull() const { return isAbilityFull; }
    // An occupied cell always reads true.
    void SetIsAbilityFull(bool value) { isAbilityFull = value || status != STATUS_EMPTY; }

    // STATUS_EMPTY empties it (empty picture, white); any other code shows colour idSprite and
    // activates or deactivates the cell's object per isActive.
    void SetActive(bool isActive, int32_t idSprite, int32_t status);
    void Reset();  // transparent; isAbilityFull follows the content
    void Clear();  // transparent
    // Game-over look: a grey block behind the cell, then, after `delta` seconds, the picture
    // fades out over 1 to 6 s.
    void Clear(float delta);
    // After 0.5 + 0.05 x index seconds the picture tints to `color` over 0.1 s.
    void Effect(engine::Color color, int index);
    // After |delta| x 0.1 s the colour's burst plays over the cell for 1.5 s.
    void EatEffect(int32_t idSprite, int delta);
    // Preview look of a cell in a line the drop would complete: empty picture, a crack, and
    // its item shakes.
    void ChangeSprite(int i, int j);
    // Back from the preview look.
    void ResetSprite(int i, int j);
    // The flash mask on or off now (time 0) or after `time` seconds.
    void SetSpriteMask(bool isActive, float time);
    // The face of colour IdSprite (with its glyph in colour-blind mode).
    void ShowFront();

private:
    void ShowEmpty();
    void ShakeItem(int i, int j, bool isShake) const;
};
