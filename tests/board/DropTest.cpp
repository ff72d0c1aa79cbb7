// Dragging pieces onto the board with real touches: fitting drops fill, score and clear in a
// wave; misfits and pieces over the edge go home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "board/MyResources.h"
#include "board/PoolCrack.h"
#include "board/PoolsCellShadown.h"
#include "infra/PlayerPrefs.h"
#include "screens/ScoreAndEffect.h"
#include "tests/board/BoardFixture.h"

namespace {

using tessera::test::BoardTest;

constexpr int kSquare = 9;  // 2 x 2, dealt into slot 0 by the scene
constexpr int kLine4 = 5;   // line of 4, horizontal

long CountOf(const std::vector<std::string>& sounds, const std::string& name) {
    return std::count(sounds.begin(), sounds.end(), name);
}

std::vector<std::string> SoundsSince(const std::vector<std::string>& all, std::size_t from) {
    return {all.begin() + static_cast<long>(from), all.end()};
}

class DropTest : public BoardTest {};

TEST_F(DropTest, RowAndColumnAtOnceScoreTwoLinesAndClearTheCrossingOnce) {
    BootBoard(Data::VARIANT_CLASSIC_10);
    FillRow(0, {0, 1});
    FillColumn(0, {0, 1});
    Block& square = TrayPiece(0);
    ASSERT_EQ(square.id, kSquare);
    const std::size_t before = backend().SoundsPlayed().size();

    PickAndHover(square, 0, 0);
    Release();

    EXPECT_EQ(manager().score, 216 + 4);
    const auto sounds = SoundsSince(backend().SoundsPlayed(), before);
    EXPECT_EQ(CountOf(sounds, "move"), 1);
    EXPECT_EQ(CountOf(sounds, "erase"), 2);
    EXPECT_EQ(CountOf(sounds, "sound_good"), 1);  // once per clear, though it both scores and shows
    // Row 0 and column 0 are empty; the piece's fourth cell stays.
    EXPECT_EQ(Occupied(), (std::vector<BPoint>{{1, 1, 1}}));

    // The last burst is due 0.9 s after the drop and the first goes after 1.5 s.
    Seconds(1.0);
    const auto bursts = BurstCellsNow();
    EXPECT_EQ(bursts.size(), static_cast<std::size_t>(2 * N() - 1));
    EXPECT_EQ(bursts.count({0, 0}), 1u);

    // The floating score shows the bonus over the piece's cleared cells, pulled in from the
    // board's edge as two lines ask.
    const ScoreAndEffect& label = *ScoreAndEffect::instance;
    EXPECT_EQ(label.txtScores[0]->text, "216");
    const engine::Vec2 expected =
        (CellCentre(0, 0) + CellCentre(0, 1) + CellCentre(1, 0)) * (1.0f / 3);
    EXPECT_NEAR(label.scores[0]->position().x, ScoreAndEffect::PosXLimit(0, expected.x), 1e-4);
    EXPECT_NEAR(label.scores[0]->position().y, expected.y, 1e-4);
}

TEST_F(DropTest, ClearedRowBurstsOutwardFromThePieceAtATenthOfASecondPerCell) {
    BootBoard(Data::VARIANT_CLASSIC_8);
    Block& line = DealOnly(kLine4, 2, 1);
    FillRow(0, {2, 3, 4, 5});
    PickAndHover(line, 0, 2);
    Release();

    // Frame 0 is the frame of the drop.
    std::map<int, int> firstFrame;
    for (int frame = 0; frame <= 40; ++frame) {
        for (const auto& [row, column] : BurstCellsNow()) {
            EXPECT_EQ(row, 0);
            firstFrame.emplace(column, frame);
        }
        Frames(1);
    }
    const double step = backend().step();
    const struct {
        int column;
        double seconds;
    } wave[] = {{2, 0}, {1, 0.1}, {3, 0.1}, {0, 0.2}, {4, 0.2}, {5, 0.3}, {6, 0.4}, {7, 0.5}};
    for (const auto& expected : wave) {
        SCOPED_TRACE(expected.column);
        ASSERT_TRUE(firstFrame.contains(expected.column));
        EXPECT_EQ(firstFrame[expected.column], std::lround(expected.seconds / step));
    }
}

TEST_F(DropTest, PieceOverAnEdgeShowsNoPreviewAndGoesHome) {
    BootBoard(Data::VARIANT_CLASSIC_10);
    // Held as the game holds pieces: a drop that wrongly lands destroys it, and the test must
    // then fail, not crash.
    const engine::Ref<Block> line(&DealOnly(kLine4, 4, 1));
    const engine::Vec3 home = line->transform().position();
    const struct { int row, column; } overhangs[] = {{4, 7}, {4, -1}, {10, 3}, {-1, 3}};
    for (const auto& at : overhangs) {
        SCOPED_TRACE(testing::Message() << at.row << ", " << at.column);
        const std::size_t before = backend().SoundsPlayed().size();
        ASSERT_TRUE(line) << "the piece was placed";
        PickAndHover(*line, at.row, at.column);
        EXPECT_TRUE(PoolsCellShadown::instance->pooledObjectsSuggest.empty());
        EXPECT_TRUE(PoolCrack::instance->currentObjects.empty());
        for (const BPoint& target : line->matrixWorld) {
            EXPECT_TRUE(target.x >= 0 && target.x < N() && target.y >= 0 && target.y < N());
        }
        Release();
        EXPECT_EQ(CountOf(SoundsSince(backend().SoundsPlayed(), before), "move_bad"), 1);
        Seconds(0.2);
        ASSERT_TRUE(line) << "the piece was placed";
        EXPECT_NEAR(line->transform().position().x, home.x, 1e-4);
        EXPECT_NEAR(line->transform().position().y, home.y, 1e-4);
        EXPECT_NEAR(line->transform().localScale.x, session->SCALE_BOT, 1e-4);
        EXPECT_TRUE(Occupied().empty());
        EXPECT_EQ(manager().blocks.size(), 1u);
    }
}

TEST_F(DropTest, PreviewShowsShadowsAndCracksAndWithdrawsThemWhenTheTargetChanges) {
    BootBoard(Data::VARIANT_CLASSIC_10);
    FillRow(0, {0, 1}, 3);
    Block& square = TrayPiece(0);
    PickAndHover(square, 0, 0);

    const auto& shadows = PoolsCellShadown::instance->pooledObjectsSuggest;
    ASSERT_EQ(shadows.size(), 4u);
    const BPoint targets[] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}};
    for (std::size_t k = 0; k < shadows.size(); ++k) {
        const engine::Vec3 at = shadows[k]->transform().position();
        EXPECT_NEAR(at.x, CellCentre(targets[k].x, targets[k].y).x, 1e-4);
        EXPECT_NEAR(at.y, CellCentre(targets[k].x, targets[k].y).y, 1e-4);
        EXPECT_NEAR(at.z, -0.1f, 1e-4);
        EXPECT_NEAR(shadows[k]->transform().localScale.x, 0.7f * session->scaleBlockTypeGame, 1e-4);
        EXPECT_NEAR(shadows[k]->spr->color.a, 111.0f / 255, 1e-4);
    }
    // Row 0 would be complete: every cell of it shows the empty picture under a crack.
    EXPECT_EQ(PoolCrack::instance->currentObjects.size(), static_cast<std::size_t>(N()));
    const auto net = MyResources::instance->spriteNet;
    for (int j = 0; j < N(); ++j) {
        EXPECT_EQ(board().cells[0][j]->sprFront->sprite, net);
    }

    // Elsewhere nothing would clear: the cracks go, the row shows its colour again.
    backend().TouchMove(CellCentre(5, 5) -
                        (square.trans[0]->position().xy() - square.transform().position().xy()) -
                        engine::Vec2(0, 2.6f));
    Frames(1);
    EXPECT_TRUE(PoolCrack::instance->currentObjects.empty());
    EXPECT_EQ(board().cells[0][5]->sprFront->sprite, MyResources::instance->CellFront(3));
    EXPECT_EQ(shadows.size(), 4u);
}

TEST_F(DropTest, WhilePausedADraggedPieceGoesHomeAtOnceAndIsNotPlaced) {
    BootBoard(Data::VARIANT_CLASSIC_10);
    const engine::Ref<Block> square(&TrayPiece(0));
    const engine::Vec3 home = square->transform().position();
    PickAndHover(*square, 5, 5);
    ASSERT_FALSE(PoolsCellShadown::instance->pooledObjectsSuggest.empty());

    session->isPauseGame = true;
    backend().TouchMove(CellCentre(6, 6));
    Frames(1);
    ASSERT_TRUE(square) << "the piece was placed";
    EXPECT_NEAR(square->transform().position().x, home.x, 1e-4);
    EXPECT_NEAR(square->transform().position().y, home.y, 1e-4);
    Frames(1);
    EXPECT_EQ(PoolsCellShadown::instance->transform().childCount(), 0);
    Release();
    Seconds(0.2);
    EXPECT_TRUE(Occupied().empty());
    EXPECT_EQ(manager().blocks.size(), 3u);
}

TEST_F(DropTest, TutorialStepZeroAcceptsOnlyItsAnchorWhateverTheBoardHolds) {
    BootBoard(Data::VARIANT_CLASSIC_10, 0);
    Fill({{5, 3, 1}});  // under the step's target: it lands all the same
    const engine::Ref<Block> square(&TrayPiece(0));  // destroyed if the first drop lands

    PickAndHover(*square, 6, 3);  // anchor (5, 3): not the step's
    Release();
    Seconds(0.2);
    EXPECT_EQ(session->countHelp, 0);
    EXPECT_EQ(Occupied().size(), 1u);

    ASSERT_TRUE(square) << "the first drop placed the piece";
    PickAndHover(*square, 5, 3);  // cell 0 over (5, 3): anchor (4, 3), target row 5
    Release();
    EXPECT_EQ(session->countHelp, 1);
    EXPECT_EQ(manager().score, 0);
    std::vector<BPoint> landed = Occupied();
    for (BPoint& cell : landed) {
        // A drop that clears nothing may put a star on a filled cell.
        cell.status = Cell::STATUS_FILLED;
    }
    EXPECT_EQ(landed, (std::vector<BPoint>{{5, 3, 1}, {5, 4, 1}, {6, 3, 1}, {6, 4, 1}}));
}

TEST_F(DropTest, ThirdTutorialDropEndsTheTutorialAndStoresItThenDropsScore) {
    BootBoard(Data::VARIANT_CLASSIC_10, 2);
    PickAndHover(TrayPiece(0), 5, 4);  // step 2: anchor (4, 4)
    Release();
    EXPECT_EQ(session->countHelp, 3);
    Utilities::PlayerPrefs::Unload();  // read back what reached the file
    EXPECT_EQ(Utilities::PlayerPrefs::GetInt(Data::KEY_HELP), 3);
    EXPECT_EQ(manager().score, 0);

    Block& line = TrayPiece(1);
    PickAndHover(line, 0, 0);
    Release();
    EXPECT_EQ(manager().score, 4);
}

}  // namespace
