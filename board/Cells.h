#pragma once
// The board of the play scene: MATRIX_N x MATRIX_N cells addressed [row, column], row 0 at the
// bottom. It fills the cells of a dropped piece, previews a dragged one, finds, scores and
// clears full lines with a wave of effects, empties the board for a new game or half of it
// for a revive, greys it out at game over and lists its cells for the saved game.
//
// The grid is built 0.7 s (real time) after the scene starts; until then every cell counts as
// occupied, so no piece fits. Delayed steps run in real time: the time scale does not hold
// them back.

#include <cstdint>
#include <optional>
#include <vector>

#include "board/BPoint.h"
#include "board/BoardRules.h"
#include "board/Cell.h"
#include "board/GameData.h"
#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Cells : public engine::Behaviour<Cells> {
public:
    static inline engine::Ref<Cells> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    std::vector<std::vector<engine::Ref<Cell>>> cells;                         // [row][column]
    std::vector<std::vector<engine::Ref<engine::Transform>>> transformsCells;  // [row][column]
    engine::Ref<Cell> cellPrefab;                                              // template
    std::vector<engine::Ref<engine::GameObject>> listUnique;                   // hint markers shown

    void Awake() override;  // a second board destroys its own object
    void Start() override;  // the grid is built 0.7 s later

    // Occupied, or no cell built there yet.
    bool IsActiveCell(int i, int j) const;
    // IsActiveCell as the board rules read the board.
    BoardRules::Occupied Occupancy() const;
    // Fills (status other than STATUS_EMPTY, colour idSprite) or empties (STATUS_EMPTY) one
    // cell.
    void SetActiveCell(bool isActive, int32_t idSprite, int32_t status, int i, int j);
    void SetActiveCells(bool isActive, int32_t idJewel, const std::vector<BPoint>& matrix);

    // Drop preview: a translucent shadow of colour idSprite on each cell, unless paused.
    void SetSuggests(float scale, const std::vector<BPoint>& matrix, int32_t idSprite);
    // Marks the lines the preview would complete: empty pictures, cracks, shaking items.
    void CheckAbilitySpriteCells(const std::vector<BPoint>& matrix, int32_t idSprite);
    // Withdraws that marking; nothing for a piece whose target was never computed (empty).
    void ResetAbilitySpriteCells(const std::vector<BPoint>& matrix);

    // Hint markers over the one place a piece still fits / all removed.
    void SetUnique(const std::vector<BPoint>& matrix);
    void ResetUnique();

    // After a drop: marks the full rows and columns through the matrix's cells, plays the
    // praise word, scores the bonus (outside the tutorial), shows the floating score; returns
    // the number of lines.
    int32_t CheckFullCells(const std::vector<BPoint>& matrix, int32_t idTypeBlock);
    // Line bonus of `row` lines at once (the praise word is played by CheckFullCells).
    int32_t GetScore(int32_t row) const;
    void SetLabelScore(const std::vector<BPoint>& matrix, int32_t row, int32_t idTypeBlock);
    // Clears the marked cells in a wave outward from the dropped piece, 0.1 s per cell.
    void EatCells(const std::vector<BPoint>& matrix, int32_t idSprite);
    // Clears every occupied cell at once; true if there was any.
    bool EatCells(bool IsHide);
    // Clears half of the occupied cells (rounded up), bottom rows first; true if any.
    bool EatCellsHalf();
    void EatCell(int i, int j, int delta, int32_t idSprite, bool isHide);
    void SetActiveEffect(int32_t idSprite, int i, int j, int delta, bool isHide);

    // All cells fade in along the diagonals from the top left.
    void EffectIn();
    // Occupied cells go grey, bottom row first.
    void GameOverEffect();
    // Empties the board (transparent until EffectIn) and removes bombs and extra-time items.
    void ResetCells();
    // Masks of the occupied cells on, or every mask off.
    void SetSpriteMask(bool isActive);
    // The occupied cells draw their face again (after the colour-blind setting changed).
    void RedrawFaces();

    // Saved-game records of the occupied cells, row by row; the two lists are parallel.
    // The diagonal fade toward the clear colour of a new game, from the top-right corner.
    void ResetEffect();

    // Board items. New items go on a random filled cell that holds none (up to N x N draws of
    // a row, then a column); on a board without such a cell nothing is placed.
    // A bomb on a random cell, at Bomb::kStartCount; false when no cell was found.
    bool SetActiveBomb();
    // Every bomb whose cell was not cleared one move closer to 0, in placement order; the
    // first to reach 0 on a filled cell explodes and ends the count: true.
    bool CheckExplose();
    // `max` collectibles of kind spriteId (Rocket::kStar or kRedEnvelope) on random cells.
    void SetActiveRocket(int32_t max, int32_t spriteId);
    // `max` extra-time items of 5 to 10 seconds on random cells.
    void SetActiveAddTime(int32_t max);
    // Every extra-time item not collected loses a second; one at 0 expires and leaves an
    // ordinary filled cell.
    void CheckAddTime();
    // An item on cell (i, j) (also for loading a saved game): a bomb showing `count`, a
    // collectible of kind rocSprite, an extra-time item of `addTime` seconds.
    void CreateBomb(int i, int j, int32_t count);
    void CreateRocket(int i, int j, int32_t rocSprite);
    void InitRoc(int i, int j, int32_t rocSprite);
    void CreateAddTime(int i, int j, int32_t addTime);

    std::vector<GameData::CellData> GetCellsData() const;
    std::vector<GameData::RocData> GetRocData() const;

private:
    void CreateCells(Cell& prefab);
    // The cell at (i, j), or nullptr outside the board or before the grid is built.
    Cell* CellAt(int i, int j) const;
    engine::Vec3 PositionOf(int i, int j) const { return transformsCells[i][j]->position(); }
    std::optional<BPoint> ChooseItemCell() const;
    engine::Vec3 ItemPosition(int i, int j, float inFront) const;
    bool IsRowFull(int r) const;
    bool IsColumnFull(int c) const;
    void MarkToEat(int i, int j);
    template <class Visit>
    void ForEachCell(Visit visit) const;
};
