/*
 * Keeps the grid of cells and carries out what a turn does to it: preview, filling, clearing,
 * board items and the records for saving. After a drop the cells are filled first, then
 * CheckFullCells marks full lines with IsAbilityEat, and only then EatCells empties the marked
 * cells through EatCell. Content codes change at once while bursts and item removal may follow
 * later, so IsEat keeps an item that still waits for its pool from being counted. Items live in
 * their own pools and are matched to cells by row and column.
 */
#include "board/Cells.h"

#include <algorithm>
#include <cstdlib>

#include "board/BoardRules.h"
#include "board/Data.h"
#include "board/PlayControl.h"
#include "board/PoolAddTime.h"
#include "board/PoolCrack.h"
#include "board/PoolsBomb.h"
#include "board/PoolsCellShadown.h"
#include "board/PoolsRocket.h"
#include "board/RealTimeDelay.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "infra/ComEventCenter.h"
#include "infra/GameRandom.h"
#include "infra/Pools.h"
#include "infra/SceneInstance.h"
#include "infra/SoundManager.h"

namespace {

constexpr float kBuildDelay = 0.7f;  // seconds after the scene starts
constexpr float kSoundVolume = 0.6f;
constexpr engine::Color kSuggestTint{1, 1, 1, 111.0f / 255};
constexpr engine::Color kItemCellTint{1, 1, 1, 200.0f / 255};  // a cell carrying an item
constexpr float kItemInFront = 0.3f;        // items stand this far in front of their cell
constexpr float kLoadedBombInFront = 0.1f;  // a bomb restored from a saved game
constexpr int32_t kAddTimeMin = 5;          // seconds of a new extra-time item
constexpr int32_t kAddTimeMax = 10;

// Rows or columns in the order they were first met, each once.
class LineSet {
public:
    void Add(int line) {
        if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) {
            lines_.push_back(line);
        }
    }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

private:
    std::vector<int> lines_;
};

struct Lines {
    LineSet rows;
    LineSet columns;
};

// Points (2,3), (2,4) and (3,3) give rows 2, 3 and columns 3, 4, so a line crossed by several
// cells of a piece is tested and scored once. The points are not checked against the board here.
Lines LinesOf(const std::vector<BPoint>& matrix) {
    Lines lines;
    for (const BPoint& p : matrix) {
        lines.rows.Add(p.x);
        lines.columns.Add(p.y);
    }
    return lines;
}

float WaveDelay(int delta) {
    return static_cast<float>(std::abs(delta)) * Data::DISTANCE_EFFECT;
}

}  // namespace

// Visits built cells from row 0 upward, columns ascending; EatCellsHalf depends on this order to
// clear the bottom first. Before the grid is built it visits nothing.
template <class Visit>
void Cells::ForEachCell(Visit visit) const {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        for (int j = 0; j < static_cast<int>(cells[i].size()); ++j) {
            if (Cell* cell = cells[i][j].get()) {
                visit(i, j, *cell);
            }
        }
    }
}

void Cells::Awake() {
    if (!RegisterSceneInstance(instance, *this)) {
        return;
    }
    listUnique.clear();
}

void Cells::Start() {
    const int n = session->MATRIX_N;
    // The grid holds null references until it is built, so CellAt finds no cell and IsActiveCell
    // reports occupied. transformsCells has no rows yet, which is why PositionOf may only be
    // called once CellAt has returned a cell.
    cells.assign(n, std::vector<engine::Ref<Cell>>(n));
    engine::Tween::DelayedCall(
        kBuildDelay,
        [this] {
            if (!cellPrefab) {
                engine::Log::Error("Cells: no cell template; the board stays empty");
                return;
            }
            CreateCells(*cellPrefab);
        },
        this);
}

void Cells::CreateCells(Cell& prefab) {
    const int n = session->MATRIX_N;
    transformsCells.assign(n, std::vector<engine::Ref<engine::Transform>>(n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            Cell* cell = InstantiateInSession(prefab, session, &transform());
            cell->Clear();
            cell->transform().localPosition = session->MatrixToPos(i, j);
            cell->transform().localScale = engine::Vec3::One() * session->scaleBlockTypeGame;
            cells[i][j] = cell;
            // The index is 0 at the top left and grows by one per step right or down: with n = 8,
            // (7,0) gives 0, (0,0) gives 7 and (0,7) gives 14, whose tint starts after 0.5 + 14 x
            // 0.05 = 1.2 s.
            cell->Effect(engine::Color::White(), n - 1 + j - i);
            cell->gameObject().SetActive(true);
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // PositionOf reads this table without any check, so the loop above must have filled
            // the whole grid first.
            transformsCells[i][j] = &cells[i][j]->transform();
        }
    }
}

Cell* Cells::CellAt(int i, int j) const {
    if (i < 0 || j < 0 || i >= static_cast<int>(cells.size()) ||
        j >= static_cast<int>(cells[i].size())) {
        return nullptr;
    }
    return cells[i][j].get();
}

bool Cells::IsActiveCell(int i, int j) const {
    const Cell* cell = CellAt(i, j);
    // A missing cell reads as occupied, so the edges of the board act as walls for a piece. A line
    // outside the board could therefore look full, which is why CheckFullCells first asks for a
    // cell of the line.
    return !cell || cell->status != Cell::STATUS_EMPTY;
}

void Cells::SetActiveCell(bool isActive, int32_t idSprite, int32_t status, int i, int j) {
    Cell* cell = CellAt(i, j);
    if (!cell) {
        return;
    }
    cell->SetActive(isActive, idSprite, status);
    if (isActive) {
        return;
    }
    // An item on an emptied cell is only flagged here and stays in its list; CheckExplose and
    // CheckAddTime skip it from then on. SetActiveEffect hands it to its pool after the wave
    // delay.
    if (session->idTypeGame == Data::VARIANT_BOMBS && PoolsBomb::instance) {
        for (const engine::Ref<Bomb>& bomb : PoolsBomb::instance->listBomb) {
            if (bomb && bomb->CheckVisible(i, j)) {
                bomb->IsEat = true;
            }
        }
    } else if (session->idTypeGame == Data::VARIANT_TIMED && PoolAddTime::instance) {
        for (const engine::Ref<TimeAdd>& item : PoolAddTime::instance->listAddTime) {
            if (item && item->CheckVisible(i, j)) {
                item->IsEat = true;
            }
        }
    }
}

void Cells::SetActiveCells(bool isActive, int32_t idJewel, const std::vector<BPoint>& matrix) {
    for (const BPoint& p : matrix) {
        SetActiveCell(isActive, idJewel, p.status, p.x, p.y);
    }
}

void Cells::SetSuggests(float scale, const std::vector<BPoint>& matrix, int32_t idSprite) {
    PoolsCellShadown* pool = PoolsCellShadown::instance.get();
    if (session->isPauseGame || !pool) {
        return;
    }
    for (const BPoint& p : matrix) {
        if (!CellAt(p.x, p.y)) {
            continue;
        }
        if (CellShadown* shadow = pool->GetObjectForType("CellShadown", false, true, true)) {
            shadow->SetSprite(idSprite, kSuggestTint);
            shadow->SetTranform(scale, PositionOf(p.x, p.y));
        }
    }
}

// Works on the preview marks, not on the content codes. The points are marked before any line is
// tested, since a line may need several of them: with n = 8, a row holding 6 cells becomes full
// when the piece covers the other 2. Only lines of points found on the board are collected, so the
// CellAt calls below need no null check.
void Cells::CheckAbilitySpriteCells(const std::vector<BPoint>& matrix, int32_t /*idSprite*/) {
    Lines lines;
    for (const BPoint& p : matrix) {
        if (Cell* cell = CellAt(p.x, p.y)) {
            cell->SetIsAbilityFull(true);
            lines.rows.Add(p.x);
            lines.columns.Add(p.y);
        }
    }
    const int n = static_cast<int>(cells.size());
    auto previewFull = [this](int i, int j) { return CellAt(i, j)->IsAbilityFull(); };
    for (int r : lines.rows) {
        bool full = true;
        for (int j = 0; j < n && full; ++j) {
            full = previewFull(r, j);
        }
        // The flag still holds the result of the loop above, so a line with a gap draws nothing.
        for (int j = 0; j < n && full; ++j) {
            CellAt(r, j)->ChangeSprite(r, j);
        }
    }
    for (int c : lines.columns) {
        bool full = true;
        for (int i = 0; i < n && full; ++i) {
            full = previewFull(i, c);
        }
        for (int i = 0; i < n && full; ++i) {
            CellAt(i, c)->ChangeSprite(i, c);
        }
    }
}

void Cells::ResetAbilitySpriteCells(const std::vector<BPoint>& matrix) {
    if (matrix.empty()) {
        return;
    }
    // Needs the same points that were given to CheckAbilitySpriteCells. Which lines were complete
    // is not remembered, so the whole rows and columns through the points get their normal look
    // back, changed or not.
    Lines lines;
    for (const BPoint& p : matrix) {
        if (Cell* cell = CellAt(p.x, p.y)) {
            // Taken from the content code rather than set to false, because the piece may have
            // been dropped here since and the cell is then occupied.
            cell->isAbilityFull = cell->status != Cell::STATUS_EMPTY;
            lines.rows.Add(p.x);
            lines.columns.Add(p.y);
        }
    }
    const int n = static_cast<int>(cells.size());
    for (int r : lines.rows) {
        for (int j = 0; j < n; ++j) {
            CellAt(r, j)->ResetSprite(r, j);
        }
    }
    for (int c : lines.columns) {
        for (int i = 0; i < n; ++i) {
            CellAt(i, c)->ResetSprite(i, c);
        }
    }
}

void Cells::SetUnique(const std::vector<BPoint>& matrix) {
    Pools* pools = Pools::instance.get();
    if (!pools) {
        return;
    }
    for (const BPoint& p : matrix) {
        if (!CellAt(p.x, p.y)) {
            continue;
        }
        engine::GameObject* marker = pools->GetObjectForType("Suggest");
        if (!marker) {
            // Markers already shown are in listUnique, so ResetUnique still returns them.
            return;
        }
        marker->transform().SetPosition(PositionOf(p.x, p.y) - engine::Vec3(0, 0, 0.05f));
        marker->transform().SetParent(&transform());
        marker->transform().localScale = engine::Vec3::One() * session->scaleBlockTypeGame;
        listUnique.push_back(marker);
    }
}

void Cells::ResetUnique() {
    if (Pools* pools = Pools::instance.get()) {
        for (const engine::Ref<engine::GameObject>& marker : listUnique) {
            pools->PoolObject(marker, 0);
        }
    }
    listUnique.clear();
}

BoardRules::Occupied Cells::Occupancy() const {
    // The function keeps a pointer to this board and reads the cells at each call, so later
    // changes show up in it and it must not outlive the board.
    return [this](int i, int j) { return IsActiveCell(i, j); };
}

bool Cells::IsRowFull(int r) const {
    return BoardRules::IsRowFull(static_cast<int>(cells.size()), Occupancy(), r);
}

bool Cells::IsColumnFull(int c) const {
    return BoardRules::IsColumnFull(static_cast<int>(cells.size()), Occupancy(), c);
}

// Needs an existing cell. The content code stays until EatCell, so a cell shared by a full row and
// a full column still counts for both.
void Cells::MarkToEat(int i, int j) {
    Cell& cell = *CellAt(i, j);
    cell.IsAbilityEat = true;
    // The move check waits for the collectible's flight; a cell coded 4 with no collectible
    // on it (a restored record) has no flight to end the wait, so it must not start one.
    if (cell.status == Cell::STATUS_COLLECTIBLE && PoolsRocket::instance &&
        PoolsRocket::instance->HasRocketAt(i, j)) {
        session->isHaveRocketFly = true;
    }
}

// Tests content codes, so the piece has to be filled in before the call. A row and a column
// completed together give a count of 2 although they share a cell, and the praise, bonus and label
// use that total.
int32_t Cells::CheckFullCells(const std::vector<BPoint>& matrix, int32_t idTypeBlock) {
    const Lines lines = LinesOf(matrix);
    const int n = static_cast<int>(cells.size());
    int32_t count = 0;
    for (int r : lines.rows) {
        if (CellAt(r, 0) && IsRowFull(r)) {
            ++count;
            for (int j = 0; j < n; ++j) {
                MarkToEat(r, j);
            }
        }
    }
    for (int c : lines.columns) {
        if (CellAt(0, c) && IsColumnFull(c)) {
            ++count;
            for (int i = 0; i < n; ++i) {
                MarkToEat(i, c);
            }
        }
    }
    if (count >= 1) {
        SoundManager::PlaySound("erase", kSoundVolume);
        // The praise word once per clear, whether or not it scores (the tutorial does not).
        if (const char* praise = BoardRules::PraiseSound(count)) {
            SoundManager::PlaySound(praise, kSoundVolume);
        }
        PlayControl* control = PlayControl::Current();
        // In the tutorial, or without a PlayControl, the score stays as it is, but the label below
        // is still broadcast.
        if (session->IsTutorialDone() && control) {
            control->SetScore(GetScore(count));
        }
        SetLabelScore(matrix, count, idTypeBlock);
    }
    return count;
}

int32_t Cells::GetScore(int32_t row) const {
    return BoardRules::ClearScore(row);
}

void Cells::SetLabelScore(const std::vector<BPoint>& matrix, int32_t row, int32_t idTypeBlock) {
    // Averages only the piece's own cells that lie in a full line: cells at x = 1 and x = 3 put
    // the label at x = 2. It reads the IsAbilityEat marks, so it has to run before EatCells resets
    // them.
    engine::Vec3 sum;
    int cleared = 0;
    for (const BPoint& p : matrix) {
        const Cell* cell = CellAt(p.x, p.y);
        if (cell && cell->IsAbilityEat) {
            sum += PositionOf(p.x, p.y);
            ++cleared;
        }
    }
    if (cleared == 0) {
        return;
    }
    const engine::Vec3 average = sum * (1.0f / static_cast<float>(cleared));
    const int32_t score = GetScore(row);
    ComEventCenter::Broadcast(ComEventTypeEnum::LinesCleared, row, idTypeBlock,
                              engine::Vec3{average.x, average.y, -3}, score);
}

void Cells::EatCells(const std::vector<BPoint>& matrix, int32_t idSprite) {
    if (PoolCrack* cracks = PoolCrack::instance.get()) {
        cracks->PoolObject(true);
    }
    // From each cell of the piece the wave runs along its row and its column. For a piece cell in
    // column 4, the cell in column 1 gets delta 3 and the one in column 6 gets -2, so they burst
    // after 0.3 and 0.2 s. EatCell drops the mark, so a cell is cleared once, with the delay from
    // the first point that reaches it.
    const int n = static_cast<int>(cells.size());
    for (const BPoint& p : matrix) {
        for (int j = 0; j < n; ++j) {
            const Cell* cell = CellAt(p.x, j);
            if (cell && cell->IsAbilityEat) {
                EatCell(p.x, j, p.y - j, idSprite, false);
            }
        }
        for (int i = 0; i < n; ++i) {
            const Cell* cell = CellAt(i, p.y);
            if (cell && cell->IsAbilityEat) {
                EatCell(i, p.y, p.x - i, idSprite, false);
            }
        }
    }
    SoundManager::PlaySound("erase", kSoundVolume);
}

bool Cells::EatCells(bool IsHide) {
    bool any = false;
    ForEachCell([&](int i, int j, Cell& cell) {
        if (cell.status != Cell::STATUS_EMPTY) {
            // Delta 0 means no wave. The cell's own colour is passed by value, so it survives the
            // emptying that EatCell does first.
            EatCell(i, j, 0, cell.IdSprite, IsHide);
            any = true;
        }
    });
    SoundManager::PlaySound("erase", kSoundVolume);
    return any;
}

bool Cells::EatCellsHalf() {
    int occupied = 0;
    ForEachCell(
        [&](int, int, Cell& cell) { occupied += cell.status != Cell::STATUS_EMPTY ? 1 : 0; });
    // Rounds down, so the cleared part rounds up: of 7 occupied cells 3 stay and 4 go, and a
    // single one is cleared.
    const int keep = occupied / 2;
    int remaining = occupied;
    ForEachCell([&](int i, int j, Cell& cell) {
        if (cell.status != Cell::STATUS_EMPTY && remaining > keep) {
            EatCell(i, j, 0, cell.IdSprite, true);
            --remaining;
        }
    });
    SoundManager::PlaySound("erase", kSoundVolume);
    return remaining < occupied;
}

void Cells::EatCell(int i, int j, int delta, int32_t idSprite, bool isHide) {
    Cell* cell = CellAt(i, j);
    if (!cell) {
        return;
    }
    // The cell is emptied before the effects start, so the rules see it free at once while its
    // burst may still be waiting. This call also flags the cell's bomb or extra-time item, which
    // SetActiveEffect then sends to its pool.
    SetActiveCell(false, 0, Cell::STATUS_EMPTY, i, j);
    cell->isAbilityFull = false;
    cell->IsAbilityEat = false;
    cell->EatEffect(idSprite, delta);
    SetActiveEffect(idSprite, i, j, delta, isHide);
}

void Cells::SetActiveEffect(int32_t idSprite, int i, int j, int delta, bool isHide) {
    Cell* cell = CellAt(i, j);
    if (!cell) {
        return;
    }
    // Covers the emptied cell with the cleared colour. The same delta times the cover, the mask
    // and the items, so they go when the burst arrives. If the pool gives no square, only the
    // cover is left out.
    if (PoolsCellShadown* shadows = PoolsCellShadown::instance.get()) {
        if (CellShadown* cover = shadows->GetObjectForType("CellShadown", false, true, false)) {
            cover->SetSprite(idSprite, engine::Color::White());
            cover->SetTranform(1.0f, PositionOf(i, j), delta);
        }
    }
    cell->SetSpriteMask(false, WaveDelay(delta));
    if (PoolsRocket* rockets = PoolsRocket::instance.get()) {
        const auto standing = rockets->pooledObjects;  // collecting at once edits the list
        for (const engine::Ref<Rocket>& rocket : standing) {
            if (rocket && rocket->CheckVisible(i, j)) {
                rocket->SetInvisible(delta, isHide);
            }
        }
    }
    if (session->idTypeGame == Data::VARIANT_BOMBS && PoolsBomb::instance) {
        // Walks a copy, since handing a bomb to its pool can change listBomb during the loop.
        const auto bombs = PoolsBomb::instance->listBomb;
        for (const engine::Ref<Bomb>& bomb : bombs) {
            if (bomb && bomb->CheckVisible(i, j)) {
                PoolsBomb::instance->PoolObject(bomb, WaveDelay(delta));
            }
        }
    } else if (session->idTypeGame == Data::VARIANT_TIMED && PoolAddTime::instance) {
        const auto items = PoolAddTime::instance->listAddTime;
        for (const engine::Ref<TimeAdd>& item : items) {
            if (item && item->CheckVisible(i, j)) {
                PoolAddTime::instance->PoolObject(item, WaveDelay(delta));
            }
        }
    }
}

void Cells::EffectIn() {
    const int n = static_cast<int>(cells.size());
    // Same index as in CreateCells, so the cells come back in the order in which they first
    // appeared.
    ForEachCell(
        [n](int i, int j, Cell& cell) { cell.Effect(engine::Color::White(), n - 1 + j - i); });
}

void Cells::ResetEffect() {
    const int n = static_cast<int>(cells.size());
    for (int i = n - 1; i >= 0; --i) {
        for (int j = n - 1; j >= 0; --j) {
            if (Cell* cell = cells[i][j].get()) {
                // The index is 0 at (0, n - 1) and largest at (n - 1, 0): with n = 8, cell (7,7)
                // gets 7 and starts after 0.5 + 7 x 0.05 = 0.85 s.
                cell->Effect(engine::Color::Clear(), i + (n - 1 - j));
            }
        }
    }
}

std::optional<BPoint> Cells::ChooseItemCell() const {
    const int n = session->MATRIX_N;
    // Draws can repeat, so a suitable cell can be missed: with n = 8 and a single one, all 64
    // draws fail in about 36 of 100 cases. Callers have to accept nullopt.
    for (int attempt = 0; attempt < n * n; ++attempt) {
        const int i = GameRandom::Range(0, n);
        const int j = GameRandom::Range(0, n);
        const Cell* cell = CellAt(i, j);
        if (cell && IsActiveCell(i, j) && cell->status != Cell::STATUS_BOMB &&
            cell->status != Cell::STATUS_COLLECTIBLE && cell->status != Cell::STATUS_TIME) {
            return BPoint{i, j, Cell::STATUS_FILLED};
        }
    }
    return std::nullopt;
}

engine::Vec3 Cells::ItemPosition(int i, int j, float inFront) const {
    return PositionOf(i, j) - engine::Vec3(0, 0, inFront);
}

bool Cells::SetActiveBomb() {
    PoolsBomb* holder = PoolsBomb::instance.get();
    const std::optional<BPoint> at = ChooseItemCell();
    if (!at || !holder) {
        return false;
    }
    Cell& cell = *CellAt(at->x, at->y);
    // Written straight to the field, so the cell keeps its colour index and picture and only its
    // tint changes.
    cell.status = Cell::STATUS_BOMB;
    cell.sprFront->color = kItemCellTint;
    Bomb* bomb = holder->GetObjectForType();
    if (!bomb) {
        return false;
    }
    bomb->SetTranform(ItemPosition(at->x, at->y, kItemInFront), at->x, at->y);
    bomb->SetCount(Bomb::kStartCount);
    return true;
}

bool Cells::CheckExplose() {
    PoolsBomb* holder = PoolsBomb::instance.get();
    if (!holder) {
        return false;
    }
    const auto bombs = holder->listBomb;  // an explosion empties the list
    for (const engine::Ref<Bomb>& bomb : bombs) {
        // A cleared bomb can still be in the list while it waits for its pool, and it must not
        // count on.
        if (!bomb || bomb->IsEat) {
            continue;
        }
        bomb->SetCount(BoardRules::CountAfterStep(bomb->Count));
        if (BoardRules::BombExplodes(bomb->Count, IsActiveCell(bomb->IBomb, bomb->JBomb))) {
            bomb->SetState(Bomb::kStateExplode);
            return true;
        }
    }
    return false;
}

void Cells::CreateBomb(int i, int j, int32_t count) {
    PoolsBomb* holder = PoolsBomb::instance.get();
    if (!holder || !CellAt(i, j)) {
        return;
    }
    // Unlike CreateRocket and CreateAddTime, this leaves the cell's content code alone, so
    // STATUS_BOMB has to be set by another call.
    if (Bomb* bomb = holder->GetObjectForType()) {
        bomb->SetTranform(ItemPosition(i, j, kLoadedBombInFront), i, j);
        bomb->SetCount(count);
    }
}

void Cells::SetActiveRocket(int32_t max, int32_t spriteId) {
    for (int32_t k = 0; k < max; ++k) {
        // A failed search is not repeated, so fewer than max may appear. CreateRocket changes the
        // content code, which keeps the next search off this cell.
        if (const std::optional<BPoint> at = ChooseItemCell()) {
            CreateRocket(at->x, at->y, spriteId);
            // CreateRocket does not store the kind in the cell, and GetRocData reads it from there
            // for the saved game.
            CellAt(at->x, at->y)->RocSprite = spriteId;
        }
    }
}

void Cells::CreateRocket(int i, int j, int32_t rocSprite) {
    Cell* cell = CellAt(i, j);
    PoolsRocket* holder = PoolsRocket::instance.get();
    if (!cell || !holder) {
        return;
    }
    cell->status = Cell::STATUS_COLLECTIBLE;
    if (Rocket* rocket = holder->GetRocket(rocSprite)) {
        rocket->SetTranform(ItemPosition(i, j, kItemInFront), i, j);
    }
}

void Cells::InitRoc(int i, int j, int32_t rocSprite) {
    if (Cell* cell = CellAt(i, j)) {
        cell->RocSprite = rocSprite;
    }
}

void Cells::SetActiveAddTime(int32_t max) {
    for (int32_t k = 0; k < max; ++k) {
        if (const std::optional<BPoint> at = ChooseItemCell()) {
            // Range leaves out its upper bound, hence the + 1 that makes 10 seconds possible.
            CreateAddTime(at->x, at->y, GameRandom::Range(kAddTimeMin, kAddTimeMax + 1));
        }
    }
}

void Cells::CreateAddTime(int i, int j, int32_t addTime) {
    Cell* cell = CellAt(i, j);
    PoolAddTime* holder = PoolAddTime::instance.get();
    if (!cell || !holder) {
        return;
    }
    cell->status = Cell::STATUS_TIME;
    cell->sprFront->color = kItemCellTint;
    if (TimeAdd* item = holder->GetObjectForType()) {
        item->SetCount(addTime);
        item->SetTranform(ItemPosition(i, j, kItemInFront), i, j);
    }
}

void Cells::CheckAddTime() {
    PoolAddTime* holder = PoolAddTime::instance.get();
    if (!holder) {
        return;
    }
    const auto items = holder->listAddTime;  // expiring items leave the list
    for (const engine::Ref<TimeAdd>& item : items) {
        if (!item || item->IsEat) {
            continue;
        }
        item->SetCount(BoardRules::CountAfterStep(item->Count));
        if (!BoardRules::ExtraTimeExpires(item->Count)) {
            continue;
        }
        if (Cell* cell = CellAt(item->IAddTime, item->JAddTime)) {
            // Without this, ChooseItemCell would go on avoiding the cell and the saved game would
            // still record it as an extra-time cell.
            cell->status = Cell::STATUS_FILLED;
            cell->sprFront->color = engine::Color::White();
        }
        holder->PoolObject(item, 0);
    }
}

void Cells::GameOverEffect() {
    ForEachCell([](int i, int, Cell& cell) {
        if (cell.status != Cell::STATUS_EMPTY) {
            // Row 0 starts at once, row 7 after 0.7 s. Content codes are not changed here, so the
            // cells still count as occupied.
            cell.Clear(0.1f * static_cast<float>(i));
        }
    });
}

void Cells::ResetCells() {
    ForEachCell([this](int i, int j, Cell& cell) {
        SetActiveCell(false, 0, Cell::STATUS_EMPTY, i, j);
        // Reset comes after the emptying because it derives isAbilityFull from the content.
        cell.Reset();
        cell.Clear();
    });
    if (PoolsBomb* bombs = PoolsBomb::instance.get()) {
        bombs->PoolObject();
    }
    if (PoolAddTime* items = PoolAddTime::instance.get()) {
        items->PoolObject();
    }
}

void Cells::SetSpriteMask(bool isActive) {
    ForEachCell([isActive](int, int, Cell& cell) {
        // Switching off reaches empty cells too, since a cell may have been cleared while its mask
        // was on.
        if (!isActive || cell.status != Cell::STATUS_EMPTY) {
            cell.SetSpriteMask(isActive, 0);
        }
    });
}

void Cells::RedrawFaces() {
    ForEachCell([](int, int, Cell& cell) {
        if (cell.status != Cell::STATUS_EMPTY) {
            cell.ShowFront();
        }
    });
}

std::vector<GameData::CellData> Cells::GetCellsData() const {
    std::vector<GameData::CellData> records;
    ForEachCell([this, &records](int i, int j, const Cell& cell) {
        if (cell.status == Cell::STATUS_EMPTY) {
            return;
        }
        // The last two fields, count and addTime, stay 0 unless a matching item stands on the
        // cell: an extra-time item of 7 s in the timed variant gives status 5, count 0, addTime 7.
        GameData::CellData record{i, j, cell.IdSprite, cell.status, 0, 0};
        if (session->idTypeGame == Data::VARIANT_BOMBS && PoolsBomb::instance) {
            for (const engine::Ref<Bomb>& bomb : PoolsBomb::instance->listBomb) {
                if (bomb && bomb->CheckVisible(i, j)) {
                    record.count = bomb->Count;
                }
            }
        } else if (session->idTypeGame == Data::VARIANT_TIMED && PoolAddTime::instance) {
            for (const engine::Ref<TimeAdd>& item : PoolAddTime::instance->listAddTime) {
                if (item && item->CheckVisible(i, j)) {
                    record.addTime = item->Count;
                }
            }
        }
        records.push_back(record);
    });
    return records;
}

std::vector<GameData::RocData> Cells::GetRocData() const {
    std::vector<GameData::RocData> records;
    ForEachCell([&records](int i, int j, const Cell& cell) {
        // Same test and same order as in GetCellsData, so entry k of both lists describes the same
        // cell; change the two together. Occupied cells without a collectible are listed too, with
        // whatever RocSprite holds.
        if (cell.status != Cell::STATUS_EMPTY) {
            records.push_back({i, j, cell.RocSprite});
        }
    });
    return records;
}
