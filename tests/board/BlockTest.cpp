// A piece's own rules: its set-up from a template, the tutorial's fixed anchors, the tray
// hint's test and the look it is given.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "scenes/BlockTemplates.h"
#include "tests/board/BoardFixture.h"

namespace {

using tessera::test::BoardTest;

class BlockTest : public BoardTest {};

TEST_F(BlockTest, CellsTakeTheBoardPitchAndCellZeroIsTheOrigin) {
    for (int variant : {Data::VARIANT_CLASSIC_8, Data::VARIANT_CLASSIC_10}) {
        SCOPED_TRACE(variant);
        BootBoard(variant);
        for (int shape = 0; shape < kShapeCount; ++shape) {
            SCOPED_TRACE(shape);
            Block& piece = DealOnly(shape, 0, 1);
            ASSERT_EQ(piece.matrixLocal.size(), piece.trans.size());
            EXPECT_EQ(piece.matrixLocal[0], (BPoint{0, 0, 1}));
            const engine::Vec3 anchor = piece.trans[0]->localPosition;
            for (std::size_t k = 0; k < piece.trans.size(); ++k) {
                const engine::Vec3 offset = piece.trans[k]->localPosition - anchor;
                EXPECT_NEAR(offset.y, piece.matrixLocal[k].x * session->DISTANCE_BLOCK, 1e-4);
                EXPECT_NEAR(offset.x, piece.matrixLocal[k].y * session->DISTANCE_BLOCK, 1e-4);
                EXPECT_NEAR(piece.trans[k]->localScale.x, 0.9f * session->scaleBlockTypeGame, 1e-5);
            }
            // Landing exactly on (i, j) puts cell 0 there and the rest by their offsets.
            const auto cells = piece.GetMatrixWorld(3, 2);
            for (std::size_t k = 0; k < cells.size(); ++k) {
                EXPECT_EQ(cells[k],
                          (BPoint{3 + piece.matrixLocal[k].x, 2 + piece.matrixLocal[k].y, 1}));
            }
        }
    }
}

TEST_F(BlockTest, TutorialStepsAcceptOnlyTheirAnchorWhateverTheBoardHolds) {
    const struct {
        int step;
        BPoint anchor;
    } steps[] = {{0, {4, 3, 1}}, {1, {5, 5, 1}}, {2, {4, 4, 1}}};
    BootBoard(Data::VARIANT_CLASSIC_10, 0);
    Block& single = DealOnly(0, 0, 1);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        session->countHelp = s.step;
        Fill({{s.anchor.x + 1, s.anchor.y, 1}});  // the target cell itself is taken
        EXPECT_TRUE(single.CheckAbilitiInMatrixBlock(s.anchor.x, s.anchor.y, true));
        EXPECT_FALSE(single.CheckAbilitiInMatrixBlock(s.anchor.x, s.anchor.y, false));
        EXPECT_FALSE(single.CheckAbilitiInMatrixBlock(s.anchor.x, s.anchor.y + 1, true));
        EXPECT_TRUE(single.CheckAbilitiInMatrixBlock(s.anchor.x, s.anchor.y + 1, false));
    }
    session->countHelp = 3;
    EXPECT_TRUE(single.CheckAbilitiInMatrixBlock(0, 0, true));
}

TEST_F(BlockTest, TutorialHintUsesTheHintAnchorsExceptForBlock14) {
    const struct {
        int step;
        BPoint hint;
    } steps[] = {{0, {5, 3, 1}}, {1, {6, 5, 1}}, {2, {5, 4, 1}}};
    BootBoard(Data::VARIANT_CLASSIC_10, 0);
    Block& square = DealOnly(9, 0, 1);
    ASSERT_EQ(square.gameObject().name, "Block9(Clone)");
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        session->countHelp = s.step;
        EXPECT_TRUE(square.CheckAbilitiInMatrixBlockForTiShi(s.hint.x, s.hint.y));
        EXPECT_FALSE(square.CheckAbilitiInMatrixBlockForTiShi(s.hint.x - 1, s.hint.y));
    }

    // A copy of "Block14" is tested against the board, tutorial or not. Its cell 0 is the
    // bottom of its right-hand column; its top row reaches two columns left.
    Block& corner = DealOnly(14, 0, 1);
    ASSERT_EQ(corner.gameObject().name, "Block14(Clone)");
    session->countHelp = 0;
    Fill({{8, 2, 1}});
    EXPECT_FALSE(corner.CheckAbilitiInMatrixBlockForTiShi(5, 3));  // step 0's hint, taken
    EXPECT_TRUE(corner.CheckAbilitiInMatrixBlockForTiShi(0, 2));
    EXPECT_FALSE(corner.CheckAbilitiInMatrixBlockForTiShi(0, 0));  // over the left edge
}

TEST_F(BlockTest, ReleasedBeforeAnyTargetWasComputedItGoesHome) {
    BootBoard(Data::VARIANT_CLASSIC_10);
    Block& square = TrayPiece(0);
    square.Up();  // its anchor still reads (0, 0), where it would fit
    Frames(1);
    EXPECT_TRUE(Occupied().empty());
    EXPECT_EQ(manager().blocks.size(), 3u);
    const auto sounds = backend().SoundsPlayed();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "move_bad");
}

TEST_F(BlockTest, LookAndRecord) {
    BootBoard(Data::VARIANT_CLASSIC_10);
    Block& piece = DealOnly(3, 4, 2);
    piece.SetColors(false);
    EXPECT_EQ(piece.sprsBlockFront[1]->color,
              (engine::Color{120 / 255.0f, 120 / 255.0f, 120 / 255.0f, 1}));
    EXPECT_FALSE(piece.isVisible);
    piece.SetColors(true);
    EXPECT_EQ(piece.sprsBlockFront[1]->color, engine::Color::White());
    EXPECT_EQ(piece.GetBlockData(), (GameData::BlockData{3, 2, 4}));
}

}  // namespace
