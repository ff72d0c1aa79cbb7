// The board's rules on a plain grid, without a scene: full lines, where a piece fits, the bonus
// and praise word of a clear, and the items' countdowns.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardRules.h"

namespace {

// A board of n x n cells with the listed ones taken.
struct Grid {
    // Cells per side. It does not limit `taken`, which holds (row, column) pairs and reports any
    // cell not listed as free.
    int n;
    std::set<std::pair<int, int>> taken;

    // The function refers to this Grid and does not copy it, so it must not outlive the grid.
    BoardRules::Occupied Occupancy() const {
        return [this](int i, int j) { return taken.count({i, j}) > 0; };
    }
};

// With n = 8, row 2 and gaps {7}, cells (2, 0) to (2, 6) are taken; empty gaps give a whole row.
Grid FullRowBut(int n, int row, std::set<int> gaps) {
    Grid grid{n, {}};
    for (int j = 0; j < n; ++j) {
        if (!gaps.count(j)) {
            grid.taken.insert({row, j});
        }
    }
    return grid;
}

// Rows count upwards, so the top cell of column 0 on the 4 x 4 board is (3, 0). A whole row 2 also
// takes one cell of column 0, which must not make that column full.
TEST(BoardRulesTest, ALineIsFullOnlyWithEveryCellTaken) {
    const struct Case {
        const char* name;
        Grid grid;
        bool row2Full;
        bool column0Full;
    } cases[] = {
        {"empty board", {8, {}}, false, false},
        {"row 2 whole", FullRowBut(8, 2, {}), true, false},
        {"row 2 without its first cell", FullRowBut(8, 2, {0}), false, false},
        {"row 2 without its last cell", FullRowBut(8, 2, {7}), false, false},
        {"row 2 whole on 10 x 10", FullRowBut(10, 2, {}), true, false},
        {"column 0 whole", {4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, false, true},
        {"column 0 without its top cell", {4, {{0, 0}, {1, 0}, {2, 0}}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoardRules::IsRowFull(c.grid.n, c.grid.Occupancy(), 2), c.row2Full);
        EXPECT_EQ(BoardRules::IsColumnFull(c.grid.n, c.grid.Occupancy(), 0), c.column0Full);
    }
}

TEST(BoardRulesTest, APieceFitsWhenEveryCellLandsOnAFreeCellOfTheBoard) {
    // The square reaches one row and one column past its anchor, so (6, 6) is the last anchor that
    // fits on 8 x 8. At (2, 3) its far corner lands on the taken (3, 4); at (2, 5) it covers
    // columns 5 and 6 and misses it.
    const std::vector<BPoint> square{{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}};
    const Grid empty{8, {}};
    const Grid blocked{8, {{3, 4}}};
    const struct Case {
        const char* name;
        const Grid& grid;
        int row, column;
        bool fits;
    } cases[] = {
        {"bottom left corner", empty, 0, 0, true},
        {"top right corner", empty, 6, 6, true},
        {"one row off the top", empty, 7, 6, false},
        {"one column off the right", empty, 6, 7, false},
        {"below the bottom row", empty, -1, 0, false},
        {"left of the first column", empty, 0, -1, false},
        {"over a taken cell", blocked, 2, 3, false},
        {"beside a taken cell", blocked, 2, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoardRules::PieceFits(c.grid.n, c.grid.Occupancy(), square, c.row, c.column),
                  c.fits);
    }
    EXPECT_TRUE(BoardRules::IsFree(8, empty.Occupancy(), 7, 7));
    // The grid does not list (8, 0) as taken, so the refusal has to come from the bounds check:
    // indices run from 0 to 7.
    EXPECT_FALSE(BoardRules::IsFree(8, empty.Occupancy(), 8, 0));
    EXPECT_FALSE(BoardRules::IsFree(8, blocked.Occupancy(), 3, 4));
}

TEST(BoardRulesTest, AClearScoresItsLineBonusAndEarnsItsPraiseWord) {
    // The scores are 72 times 1, 3, 6, 12 and 20, and stay at 1440 beyond five lines. Zero lines
    // also yields the top values, so it does not stand for "no bonus".
    const struct Case {
        int lines;
        int score;
        const char* praise;
    } cases[] = {
        {1, 72, nullptr},           {2, 216, "sound_good"},     {3, 432, "sound_great"},
        {4, 864, "sound_amazing"},  {5, 1440, "sound_exilent"}, {6, 1440, "sound_exilent"},
        {0, 1440, "sound_exilent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines");
        EXPECT_EQ(BoardRules::ClearScore(c.lines), c.score);
        const char* praise = BoardRules::PraiseSound(c.lines);
        // Null becomes an empty string on both sides, since a std::string cannot be built from
        // null and comparing the pointers would compare addresses, not text.
        EXPECT_EQ(praise ? std::string(praise) : "", c.praise ? std::string(c.praise) : "");
    }
}

TEST(BoardRulesTest, ABombGoesOffAtZeroOnAFilledCellAndAnExtraTimeItemExpiresAtZero) {
    EXPECT_EQ(BoardRules::CountAfterStep(10), 9);
    EXPECT_EQ(BoardRules::CountAfterStep(1), 0);
    const struct Case {
        int count;
        bool cellFilled;
        bool explodes;
    } cases[] = {{1, true, false}, {0, true, true}, {-1, true, true}, {0, false, false}};
    // Anything at or below zero counts as run out, so -1 explodes just as 0 does, but a cleared
    // cell at 0 does not.
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + (c.cellFilled ? " filled" : " cleared"));
        EXPECT_EQ(BoardRules::BombExplodes(c.count, c.cellFilled), c.explodes);
    }
    EXPECT_FALSE(BoardRules::ExtraTimeExpires(1));
    EXPECT_TRUE(BoardRules::ExtraTimeExpires(0));
    EXPECT_TRUE(BoardRules::ExtraTimeExpires(-1));
}

}  // namespace
