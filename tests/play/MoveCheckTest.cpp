// Rules whose one-off faults no other test sees: the move check reaches the bottom and top
// rows, the deal's shape range turns at 3000 and 5000 points, and a lifted piece floats 2.6
// above the finger.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/GameData.h"
#include "infra/GameRandom.h"
#include "infra/PlayerPrefs.h"
#include "tests/play/PlayFixture.h"

namespace tessera::test {
namespace {

using Utilities::PlayerPrefs;

constexpr int32_t kOneCell = 0;  // shape id of the single cell

class MoveCheckTest : public PlayTest, public ::testing::WithParamInterface<int> {
protected:
    MoveCheckTest() {
        PlayerPrefs::SetInt(Data::KEY_HELP, 3);  // past the tutorial
        PlayerPrefs::Flush();
    }

    // A saved 10 x 10 game at 100 points with every cell filled but one, and single cells in
    // the tray.
    void StoreBoardWithOneHole(int row, int column) {
        GameData record;
        record.score = 100;
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j) {
                if (i != row || j != column) {
                    record.cells.push_back({i, j, 2, Cell::STATUS_FILLED});
                    record.roc.push_back({i, j, 0});
                }
            }
        }
        for (int slot = 0; slot < 3; ++slot) {
            record.blocks.push_back({kOneCell, slot, 0});
        }
        PlayerPrefs::SetString("MapData", record.ToJson());
        PlayerPrefs::Flush();
    }
};

// The only hole in the bottom row or in the top row, at either end or in the middle: the
// game goes on.
TEST_P(MoveCheckTest, AHoleInTheBottomOrTopRowIsAMove) {
    const int row = GetParam();
    for (const int column : {0, 5, 9}) {
        SCOPED_TRACE("column " + std::to_string(column));
        Restart();
        StoreBoardWithOneHole(row, column);
        StartGame(Data::VARIANT_CLASSIC_10);
        Seconds(1);
        EXPECT_FALSE(session->isGameOver);
        EXPECT_EQ(session->idPopup, Data::POPUP_NONE) << "no revive offer";
        EXPECT_EQ(Tray().size(), 3u);
        Block& piece = *Tray()[0];
        DropPieceAt(piece, row, column);
        Seconds(0.5);
        EXPECT_GT(manager().score, 100) << "placed, and its lines cleared";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MoveCheckTest, ::testing::Values(0, 9),
                         [](const auto& info) { return info.param == 0 ? "Bottom" : "Top"; });

class DealRangeTest : public PlayTest {};

// Each shape id uniform in [0, M): with 600 draws at each score the highest id drawn is M - 1
// for certain in practice (missing it has odds below 1e-20).
TEST_F(DealRangeTest, TheShapeRangeTurnsAtThreeAndFiveThousandPoints) {
    PlayerPrefs::SetInt(Data::KEY_HELP, 3);
    PlayerPrefs::Flush();
    GameRandom::Seed(11);
    StartGame(Data::VARIANT_CLASSIC_10);
    const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 12},    {2999, 12}, {3000, 13},
                                                            {4999, 13}, {5000, 14}, {90000, 14}};
    for (const auto& [score, shapes] : cases) {
        manager().score = score;
        int32_t highest = -1;
        for (int deal = 0; deal < 200; ++deal) {
            manager().SpawBlock(3);
            for (Block* piece : Tray()) {
                highest = std::max(highest, piece->id);
            }
        }
        EXPECT_EQ(highest, shapes - 1) << "score " << score;
    }
}

class LiftTest : public PlayTest {};

// The finger a third of a cell below where a 2.6 lift puts the anchor on the target cell's
// centre: with 2.6 the anchor is still inside the target cell; a lift of 2.4 would put it in
// the cell below.
TEST_F(LiftTest, ALiftedPieceFloatsTwoPointSixAboveTheFinger) {
    PlayerPrefs::SetInt(Data::KEY_HELP, 3);
    PlayerPrefs::Flush();
    GameRandom::Seed(4);
    StartGame(Data::VARIANT_CLASSIC_10);
    Block& piece = *Tray()[0];
    const auto target = FittingCell(piece);
    ASSERT_TRUE(target.has_value());
    const engine::Vec2 anchorOffset = (piece.trans[0]->localPosition * Data::SCALE_MOVE).xy();
    const engine::Vec2 cell =
        board().transform().TransformPoint(session->MatrixToPos(target->x, target->y)).xy();
    const engine::Vec2 finger =
        cell - anchorOffset - engine::Vec2(0, 2.6f) - engine::Vec2(0, session->DISTANCE_BLOCK / 3);
    DragPieceWithFinger(piece, finger);
    Seconds(0.5);
    EXPECT_TRUE(board().IsActiveCell(target->x, target->y));
}

}  // namespace
}  // namespace tessera::test
