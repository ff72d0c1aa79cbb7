// The board's own operations: building and fading in, the line test and its bonus table,
// whole-board and half-board clears, the revive square, the game-over look, hint markers,
// flash masks and the saved-game records.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/Bomb.h"
#include "board/MyResources.h"
#include "board/PoolsBlockEnd.h"
#include "board/PoolsBomb.h"
#include "engine/core/GameObject.h"
#include "tests/board/BoardFixture.h"

namespace {

using tessera::test::BoardTest;

// Boots a board for one variant, puts cells on it directly, runs one board operation and checks
// what it leaves behind: occupied cells, sprite colours, score, sounds or pooled objects. Effects
// that unfold over time are observed by advancing the clock with Seconds or Frames between checks.
// SoundsSince cuts the sound log at a length noted just before the operation, so sounds played
// while the board was booting do not count.
std::vector<std::string> SoundsSince(const std::vector<std::string>& all, std::size_t from) {
    return {all.begin() + static_cast<long>(from), all.end()};
}

class CellsTest : public BoardTest {};

TEST_F(CellsTest, BoardIsBuiltAfterSevenTenthsOfASecondAndFadesInFromTheTopLeft) {
    session->idTypeGame = Data::VARIANT_CLASSIC_10;
    session->Init();
    Boot("GamePlay");
    Seconds(0.65);
    EXPECT_EQ(board().transform().childCount(), 0);
    EXPECT_TRUE(board().IsActiveCell(0, 0));  // no cell yet: nothing fits

    // The two waits bracket the 0.7 s build: nothing exists at 0.65 s, everything by 0.75 s.
    Seconds(0.1);
    ASSERT_EQ(board().transform().childCount(), N() * N());
    EXPECT_FALSE(board().IsActiveCell(0, 0));
    // Cells are indexed by row, then column, and row 0 is the bottom, so the top left cell of a 10
    // by 10 board is cells[9][0].
    const Cell& topLeft = *board().cells[N() - 1][0];
    const Cell& bottomRight = *board().cells[0][N() - 1];
    EXPECT_EQ(topLeft.sprFront->color.a, 0);
    EXPECT_EQ(bottomRight.sprFront->color.a, 0);

    // Top left: white 0.5 + 0.1 s after the build; bottom right 18 diagonals (0.9 s) later.
    Seconds(0.6);
    // The clock is at about 1.35 s. The top left cell finished at 0.7 + 0.5 + 0.1 = 1.3 s; the
    // bottom right one is due at 2.2 s, so it is still clear now and opaque at the next look, 2.25
    // s.
    EXPECT_EQ(topLeft.sprFront->color.a, 1);
    EXPECT_EQ(bottomRight.sprFront->color.a, 0);
    Seconds(0.9);
    EXPECT_EQ(bottomRight.sprFront->color.a, 1);
}

TEST_F(CellsTest, LineTestCountsRowsAndColumnsAndScoresTheBonusTable) {
    const struct Case {
        const char* name;
        // A value below 3 means the tutorial is still running: lines are cleared and heard as
        // usual but earn nothing, as the last case shows.
        int countHelp;
        std::vector<int> fullRows;     // rows filled but for the dropped cells
        std::vector<int> fullColumns;  // columns filled but for the dropped cells
        std::vector<BPoint> dropped;
        int lines;
        int scoreGained;
        std::vector<std::string> sounds;
    } cases[] = {
        {"nothing", 3, {}, {}, {{5, 5, 1}}, 0, 0, {}},
        {"one row", 3, {3}, {}, {{3, 4, 1}}, 1, 72, {"erase"}},
        {"row and column", 3, {3}, {4}, {{3, 4, 1}}, 2, 216, {"erase", "sound_good"}},
        {"five rows",
         3,
         {0, 1, 2, 3, 4},
         {},
         {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}},
         5,
         1440,
         {"erase", "sound_exilent"}},
        {"tutorial", 0, {3}, {4}, {{3, 4, 1}}, 2, 0, {"erase", "sound_good"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootBoard(Data::VARIANT_CLASSIC_10, c.countHelp);
        std::set<int> droppedColumns, droppedRows;
        for (const BPoint& p : c.dropped) {
            // A point's x is its row and y its column. For a piece at (3, 4), row 3 is filled
            // except column 4 and column 4 except row 3, so the single dropped cell completes both
            // lines.
            droppedRows.insert(p.x);
            droppedColumns.insert(p.y);
        }
        for (int row : c.fullRows) {
            FillRow(row, droppedColumns);
        }
        for (int column : c.fullColumns) {
            FillColumn(column, droppedRows);
        }
        // The dropped cells must be on the board before the line test runs, because it judges
        // lines by what the board holds.
        board().SetActiveCells(true, 2, c.dropped);
        const std::size_t before = backend().SoundsPlayed().size();
        const int score = manager().score;

        // The call both returns the number of lines and applies the score and sounds, which is why
        // the score and the sound count are noted just before it.
        EXPECT_EQ(board().CheckFullCells(c.dropped, 2), c.lines);
        EXPECT_EQ(manager().score - score, c.scoreGained);
        EXPECT_EQ(SoundsSince(backend().SoundsPlayed(), before), c.sounds);
    }
}

// The table has no entry for 0 or 7, and both fall through to 1440. GetScore therefore cannot
// signal "no lines"; the "nothing" case above shows that the line test adds no bonus when no line
// is full.
TEST_F(CellsTest, BonusOfAnyOtherCountIsTheFiveLineBonus) {
    BootBoard(Data::VARIANT_CLASSIC_10);
    EXPECT_EQ(board().GetScore(0), 1440);
    EXPECT_EQ(board().GetScore(7), 1440);
}

// An odd count rounds up: of 7 cells, 4 go. Taken from the bottom row upwards these are (0, 0),
// (0, 5), (1, 2) and (1, 6), whatever order they were filled in. A single cell counts as its own
// upper half, and an empty board returns false.
TEST_F(CellsTest, HalfClearTakesTheUpperHalfOfTheCountFromTheBottomRowsFirst) {
    const struct Case {
        std::vector<BPoint> filled;
        std::vector<BPoint> left;
        bool cleared;
    } cases[] = {
        {{{3, 1, 1}, {0, 5, 1}, {1, 2, 1}, {0, 0, 1}, {2, 7, 1}, {1, 6, 1}, {5, 5, 1}},
         {{2, 7, 1}, {3, 1, 1}, {5, 5, 1}},
         true},
        {{{4, 4, 1}}, {}, true},
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filled.size());
        BootBoard(Data::VARIANT_CLASSIC_8);
        Fill(c.filled);
        EXPECT_EQ(board().EatCellsHalf(), c.cleared);
        // No time passes before this check: the cells must be free as soon as the call returns,
        // even if their effects run later.
        EXPECT_EQ(Occupied(), c.left);
    }
}

TEST_F(CellsTest, WholeBoardClearEmptiesEveryCellAtOnce) {
    BootBoard(Data::VARIANT_CLASSIC_8);
    EXPECT_FALSE(board().EatCells(true));
    Fill({{0, 0, 1}, {7, 7, 1}, {3, 4, 1}});
    EXPECT_TRUE(board().EatCells(true));
    EXPECT_TRUE(Occupied().empty());
    EXPECT_EQ(BurstCellsNow().size(), 3u);  // no wave: every burst at once
}

TEST_F(CellsTest, GameOverGreysOccupiedCellsBottomRowFirst) {
    BootBoard(Data::VARIANT_BOMBS);
    Fill({{0, 1, 1}, {3, 4, 1}});
    board().GameOverEffect();

    // Each occupied cell gets one end block, parented to it; empty cells get none.
    const auto& ends = PoolsBlockEnd::instance->pooledObjects;
    ASSERT_EQ(ends.size(), 2u);
    for (const auto& end : ends) {
        EXPECT_EQ(end->spriteRenderer->sprite, MyResources::instance->spriteCellBomb);
        const engine::Transform* cell = end->transform().parent();
        ASSERT_NE(cell, nullptr);
        EXPECT_NEAR(end->transform().position().z, cell->position().z + 0.1f, 1e-4);
    }
    // 0.25 s lies after row 0 starts to fade and before row 3 does at 0.3 s, so one look tells the
    // two rows apart.
    Seconds(0.25);
    EXPECT_LT(board().cells[0][1]->sprFront->color.a, 1);  // row 0 fades at once
    EXPECT_EQ(board().cells[3][4]->sprFront->color.a, 1);  // row 3 after 0.3 s
    Seconds(6.5);
    EXPECT_EQ(board().cells[3][4]->sprFront->color.a, 0);
}

TEST_F(CellsTest, ResetEmptiesTheBoardAndItsBombsAndEffectInBringsItBack) {
    BootBoard(Data::VARIANT_BOMBS);
    Fill({{2, 2, 1}});
    // The Ref turns false once the bomb is destroyed, so the test can tell a destroyed bomb from
    // one merely dropped from the list.
    const engine::Ref<Bomb> bomb = engine::GameObject::Create("bomb")->AddComponent<Bomb>();
    PoolsBomb::instance->listBomb.push_back(bomb);
    board().ResetCells();
    Frames(1);
    EXPECT_TRUE(Occupied().empty());
    EXPECT_TRUE(PoolsBomb::instance->listBomb.empty());
    EXPECT_FALSE(bomb);
    EXPECT_EQ(board().cells[2][2]->sprFront->color.a, 0);

    board().EffectIn();
    // The farthest of the 8 by 8 cells is 14 diagonals away: 0.5 + 0.05 * 14 = 1.2 s until its
    // fade, 0.1 s for the fade itself and 0.05 s to spare.
    Seconds(0.5 + 0.05 * (2 * N() - 2) + 0.15);
    for (int i = 0; i < N(); ++i) {
        for (int j = 0; j < N(); ++j) {
            EXPECT_EQ(board().cells[i][j]->sprFront->color.a, 1);
        }
    }
}

TEST_F(CellsTest, ClearingABombCellMarksTheBombAndRemovesItWhenTheWaveGetsThere) {
    BootBoard(Data::VARIANT_BOMBS);
    Fill({{1, 1, 1}});
    board().SetActiveCell(true, 1, Cell::STATUS_BOMB, 1, 3);
    auto* bomb = engine::GameObject::Create("bomb")->AddComponent<Bomb>();
    // These coordinates tie the bomb to its cell, so they must match the row and column given to
    // SetActiveCell and EatCell.
    bomb->IBomb = 1;
    bomb->JBomb = 3;
    PoolsBomb::instance->listBomb.push_back(bomb);

    const std::size_t before = backend().SoundsPlayed().size();
    board().EatCell(1, 3, 2, 0, false);
    EXPECT_TRUE(bomb->IsEat);
    // The mark is set at once, but the bomb stays listed until the wave arrives: still there at
    // 0.15 s, gone by 0.25 s. Code that walks the list in between can meet a bomb already marked
    // as eaten.
    Seconds(0.15);
    EXPECT_EQ(PoolsBomb::instance->listBomb.size(), 1u);
    Seconds(0.1);
    EXPECT_TRUE(PoolsBomb::instance->listBomb.empty());
    EXPECT_EQ(SoundsSince(backend().SoundsPlayed(), before), (std::vector<std::string>{"boomEat"}));
}

TEST_F(CellsTest, SavedGameRecordsListOccupiedCellsRowByRowWithTheirItems) {
    BootBoard(Data::VARIANT_BOMBS);
    // The cells are set out of order, (1, 1) before (1, 0), so the expected lists prove that the
    // records follow board order and not the order of filling.
    board().SetActiveCell(true, 3, Cell::STATUS_FILLED, 0, 2);
    board().SetActiveCell(true, 5, Cell::STATUS_BOMB, 1, 1);
    board().SetActiveCell(true, 4, Cell::STATUS_COLLECTIBLE, 1, 0);
    board().cells[1][0]->RocSprite = 1;
    auto* bomb = engine::GameObject::Create("bomb")->AddComponent<Bomb>();
    bomb->IBomb = 1;
    bomb->JBomb = 1;
    // The countdown is held by the bomb, not the cell; it has to turn up as the count in the
    // record for (1, 1).
    bomb->Count = 7;
    PoolsBomb::instance->listBomb.push_back(bomb);

    EXPECT_EQ(board().GetCellsData(),
              (std::vector<GameData::CellData>{{0, 2, 3, Cell::STATUS_FILLED, 0, 0},
                                               {1, 0, 4, Cell::STATUS_COLLECTIBLE, 0, 0},
                                               {1, 1, 5, Cell::STATUS_BOMB, 7, 0}}));
    // There is one entry per occupied cell, in the same order as the cell records, with 0 where no
    // RocSprite was set.
    EXPECT_EQ(board().GetRocData(),
              (std::vector<GameData::RocData>{{0, 2, 0}, {1, 0, 1}, {1, 1, 0}}));
}

TEST_F(CellsTest, HintMarkersStandOnTheCellsAndGoBackTogether) {
    BootBoard(Data::VARIANT_CLASSIC_10);
    board().SetUnique({{2, 3, 1}, {2, 4, 1}});
    ASSERT_EQ(board().listUnique.size(), 2u);
    const engine::GameObject& marker = *board().listUnique[1];
    EXPECT_EQ(marker.name, "Suggest");
    EXPECT_EQ(marker.transform().parent(), &board().transform());
    EXPECT_NEAR(marker.transform().position().x, CellCentre(2, 4).x, 1e-4);
    EXPECT_NEAR(marker.transform().position().z, -0.05f, 1e-4);
    EXPECT_NEAR(marker.transform().localScale.x, session->scaleBlockTypeGame, 1e-4);

    // The handle is copied first because ResetUnique empties the list. The plain reference taken
    // above must not be used after that call.
    const engine::Ref<engine::GameObject> first = board().listUnique[0];
    board().ResetUnique();
    Frames(1);
    EXPECT_TRUE(board().listUnique.empty());
    EXPECT_FALSE(first);
}

TEST_F(CellsTest, FlashMasksCoverOccupiedCellsOnlyAndAllGoOff) {
    BootBoard(Data::VARIANT_CLASSIC_8);
    Fill({{0, 0, 1}});
    board().SetSpriteMask(true);
    EXPECT_TRUE(board().cells[0][0]->spriteMask->enabled);
    // Switching on skips the empty neighbour, so a mask's state follows the cell's occupancy at
    // the time of the call.
    EXPECT_FALSE(board().cells[0][1]->spriteMask->enabled);
    board().SetSpriteMask(false);
    EXPECT_FALSE(board().cells[0][0]->spriteMask->enabled);
}

}  // namespace
