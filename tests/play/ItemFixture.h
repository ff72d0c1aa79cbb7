#pragma once
// The play scene started from a crafted saved game, to put items, counts and seconds exactly
// where a test needs them, with readers for the live items.

#include <cstdint>
#include <utility>
#include <vector>

#include "board/GameData.h"
#include "board/PoolAddTime.h"
#include "board/PoolsBomb.h"
#include "board/PoolsRocket.h"
#include "tests/play/PlayFixture.h"

namespace tessera::test {

// A saved game built cell by cell.
class Record {
public:
    static constexpr int32_t kSingle = 0;    // shape ids: one cell
    static constexpr int32_t kSquare3 = 13;  // 3 x 3
    static constexpr int kSide = 8;          // the item variants' board

    Record& Score(int32_t score);
    Record& Seconds(float seconds);
    Record& Steps(int32_t countStep);
    Record& Revives(int32_t reviveCount);
    // A red envelope on (i, j), not yet collected.
    Record& Envelope(int i, int j);
    // A filled cell; a bomb, collectible or extra-time status puts an item on it (count: a bomb's
    // moves or an extra-time item's seconds; rocSprite: the collectible's kind).
    Record& Fill(int i, int j, int32_t status = Cell::STATUS_FILLED, int32_t count = 0,
                 int32_t rocSprite = 0);
    // Every cell of rows [fromRow, toRow] except `holes` (row, column pairs).
    Record& FillRows(int fromRow, int toRow, std::vector<std::pair<int, int>> holes = {});
    Record& Piece(int32_t shape, int32_t slot);
    const GameData& data() const { return data_; }

private:
    GameData data_;
};

class ItemTest : public PlayTest {
protected:
    ItemTest();

    // Stores `record` as the saved game of `variant` and starts that variant from it.
    void StartFrom(int variant, const Record& record);
    // The same, but returns as soon as the saved game is loaded (before the pieces slide in).
    void LoadFrom(int variant, const Record& record);
    // Boots `variant` on what is stored and returns as soon as it is loaded.
    void LoadStored(int variant);

    Block& PieceOfShape(int32_t shape) const;

public:
    // The live items, in their holders' order.
    static std::vector<Bomb*> Bombs();
    static std::vector<Rocket*> Collectibles();
    static std::vector<TimeAdd*> ExtraTime();
    static int RocketsInFlight();

private:
    void Store(int variant, const Record& record);
};

}  // namespace tessera::test
