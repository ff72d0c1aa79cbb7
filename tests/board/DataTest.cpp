// Variant settings, cell geometry and the stored settings read at start.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "board/Data.h"
#include "engine/storage/EngineStorage.h"
#include "infra/PlayerPrefs.h"
#include "tests/support/Harness.h"

namespace {

// The settings are static, so they are reset on both sides of each test to keep one test's variant
// out of the next.
class DataTest : public tessera::test::GameTest {
protected:
    DataTest() { Data::ResetToInitialValues(); }
    ~DataTest() override { Data::ResetToInitialValues(); }
};

// One expected row of settings. The pitch is the distance between cell centres; left and bottom
// are the centre of cell (0, 0), not the board's edge.
struct VariantRow {
    int id;
    const char* nameGame;
    const char* bestKey;
    const char* gameKey;
    int n;
    float pitch, left, bottom, trayScale, cellScale;
};

// The timed variant shares the geometry of the 8 by 8 classic and differs in its name and keys,
// which keeps their scores and saved games apart. The 10 by 10 board is about as wide: 10 times
// 0.67 is 6.70, against 8 times 0.84, which is 6.72.
TEST_F(DataTest, EveryVariantIdGetsItsRowAndUnknownIdsGetTheBombRow) {
    const VariantRow rows[] = {
        {Data::VARIANT_CLASSIC_8, "Qorvane2DPelora", "BEST0808", "MapData0808", 8, 0.84f, -2.94f,
         -2.15f, 0.4f, 1.0f},
        {Data::VARIANT_TIMED, "Qorvane2DRPelora", "BEST0808R", "MapData0808R", 8, 0.84f, -2.94f,
         -2.15f, 0.4f, 1.0f},
        {Data::VARIANT_CLASSIC_10, "Block_vorund_jewelcu", "BEST", "MapData", 10, 0.67f, -3.01f,
         -2.23f, 0.5f, 0.796f},
        {Data::VARIANT_BOMBS, "Qorvane2DBPelora", "BEST0808B", "MapData0808B", 8, 0.84f, -2.94f,
         -2.15f, 0.4f, 1.0f},
        {Data::VARIANT_NONE, "Qorvane2DBPelora", "BEST0808B", "MapData0808B", 8, 0.84f, -2.94f,
         -2.15f, 0.4f, 1.0f},
        {-3, "Qorvane2DBPelora", "BEST0808B", "MapData0808B", 8, 0.84f, -2.94f, -2.15f, 0.4f, 1.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        Data::idTypeGame = row.id;
        // Init has to run again after each change of id; setting the id alone does not refresh the
        // derived values.
        Data::Init();
        EXPECT_EQ(Data::NAME_GAME, row.nameGame);
        EXPECT_EQ(Data::KEY_BEST_SCORE, row.bestKey);
        EXPECT_EQ(Data::KEY_GAME_DATA, row.gameKey);
        EXPECT_EQ(Data::MATRIX_N, row.n);
        EXPECT_FLOAT_EQ(Data::DISTANCE_BLOCK, row.pitch);
        EXPECT_FLOAT_EQ(Data::B_LEFT, row.left);
        EXPECT_FLOAT_EQ(Data::B_BOT, row.bottom);
        EXPECT_FLOAT_EQ(Data::SCALE_BOT, row.trayScale);
        EXPECT_FLOAT_EQ(Data::scaleBlockTypeGame, row.cellScale);
    }
}

TEST_F(DataTest, CellCentresAndTheirInverse) {
    Data::idTypeGame = Data::VARIANT_CLASSIC_8;
    Data::Init();
    EXPECT_EQ(Data::MatrixToPos(0, 0), (engine::Vec3{-2.94f, -2.15f, 0}));
    const engine::Vec3 corner = Data::MatrixToPos(7, 7);
    EXPECT_NEAR(corner.x, 2.94f, 1e-5);
    EXPECT_NEAR(corner.y, 3.73f, 1e-5);
    EXPECT_EQ(Data::PosToMatrix({-2.94f, -2.15f, 0}), (BPoint{0, 0, 1}));

    Data::idTypeGame = Data::VARIANT_CLASSIC_10;
    Data::Init();
    const engine::Vec3 far = Data::MatrixToPos(9, 9);
    EXPECT_NEAR(far.x, 3.02f, 1e-5);
    EXPECT_NEAR(far.y, 3.80f, 1e-5);
    // The inverse returns row, column and a third field of 1, so a round trip gives back the same
    // cell.
    EXPECT_EQ(Data::PosToMatrix(far), (BPoint{9, 9, 1}));
}

TEST_F(DataTest, HalvesGoToTheEvenNeighbourAndResultsAreNotClamped) {
    Data::idTypeGame = Data::VARIANT_CLASSIC_8;
    Data::Init();
    const float pitch = Data::DISTANCE_BLOCK;
    const struct {
        // Measured in pitches from the centre of column 0. Both 2.5 and 3.5 go to an even column,
        // 2 and 4. 8.2 gives column 8, one past the last, and -0.6 gives -1, so callers must check
        // the range before indexing.
        float pitchesRight;
        int column;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-0.6f, -1}, {8.2f, 8}, {1.49f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitchesRight);
        const engine::Vec3 point{Data::B_LEFT + c.pitchesRight * pitch, Data::B_BOT, 0};
        EXPECT_EQ(Data::PosToMatrix(point).y, c.column);
        EXPECT_EQ(Data::PosToMatrix(point).x, 0);
    }
}

// A touch scripted at an absurd point (found by the script fuzzer: 1e30 did not fit an int)
// lands far off the board on its own side; one that is not a number lands off it too.
TEST_F(DataTest, PointsFarOffTheBoardGiveCellsFarOffOnTheirSide) {
    Data::idTypeGame = Data::VARIANT_CLASSIC_8;
    Data::Init();
    // Converting a float that does not fit an int is undefined in C++, so such values must be
    // limited before the conversion. Infinity needs the same care.
    const float huge = 1e30f;
    const float inf = std::numeric_limits<float>::infinity();
    for (const float far : {huge, inf}) {
        SCOPED_TRACE(far);
        const BPoint aboveRight = Data::PosToMatrix({far, far, 0});
        const BPoint belowLeft = Data::PosToMatrix({-far, -far, 0});
        // The exact cell is left open; it has to be far outside the board and on the correct side.
        EXPECT_GT(aboveRight.x, 1000);
        EXPECT_GT(aboveRight.y, 1000);
        EXPECT_LT(belowLeft.x, -1000);
        EXPECT_LT(belowLeft.y, -1000);
    }
    // Not-a-number has no side, and comparisons with it are false, so either side will do as long
    // as both indices miss the board.
    const BPoint nowhere = Data::PosToMatrix({std::nanf(""), std::nanf(""), 0});
    EXPECT_TRUE(nowhere.x >= Data::MATRIX_N || nowhere.x < 0);
    EXPECT_TRUE(nowhere.y >= Data::MATRIX_N || nowhere.y < 0);
}

TEST_F(DataTest, InitStaticUsesDefaultsAndMakesAPlayerNameOnce) {
    // These flags start with the opposite of what InitStatic must leave, so the checks below
    // cannot pass on old values.
    Data::isGameOver = Data::isPauseGame = Data::isHaveRocketFly = true;
    Data::isAllowShowVideo = false;
    Data::InitStatic();
    EXPECT_FALSE(Data::isGameOver);
    EXPECT_FALSE(Data::isPauseGame);
    EXPECT_FALSE(Data::isHaveRocketFly);
    EXPECT_TRUE(Data::isAllowShowVideo);
    // Nothing is stored yet, so these are the defaults: sound and music on, the tutorial at its
    // first step and no tip shown.
    EXPECT_EQ(Data::isSound, 1);
    EXPECT_EQ(Data::isMusic, 1);
    EXPECT_EQ(Data::countHelp, 0);
    EXPECT_FALSE(Data::isTipBoomb);
    EXPECT_FALSE(Data::isTipTime);
    // An assertion that stops the test, because the number is cut out after the six letters of the
    // prefix and would be meaningless without it.
    ASSERT_EQ(Data::namePlayer.rfind("Player", 0), 0u) << Data::namePlayer;
    const int number = std::stoi(Data::namePlayer.substr(6));
    EXPECT_GE(number, 100);
    EXPECT_LE(number, 1999);
    // Building the name again from the number catches leading zeros, separators or trailing
    // characters, which stoi alone would let pass.
    EXPECT_EQ(Data::namePlayer, "Player" + std::to_string(number)) << "plain decimal digits";
    const std::string first = Data::namePlayer;

    // Dropping the copy in memory forces the second InitStatic to read the file; the same name
    // shows that it was stored and not drawn again.
    engine::EngineStorage::Unload();  // the name was saved to the file at once
    Data::InitStatic();
    EXPECT_EQ(Data::namePlayer, first);
}

TEST_F(DataTest, InitStaticReadsStoredSettings) {
    using Utilities::PlayerPrefs;
    PlayerPrefs::SetInt(Data::KEY_SOUND, 0);
    PlayerPrefs::SetInt(Data::KEY_MUSIC, 0);
    PlayerPrefs::SetInt(Data::KEY_HELP, 3);
    PlayerPrefs::SetBool(Data::KEY_TIP_TIME, true);
    // Flush has to come before Unload: the values are written out first, then the copy in memory
    // is dropped, so InitStatic must load them afresh.
    PlayerPrefs::Flush();
    PlayerPrefs::Unload();
    Data::InitStatic();
    EXPECT_EQ(Data::isSound, 0);
    EXPECT_EQ(Data::isMusic, 0);
    EXPECT_EQ(Data::countHelp, 3);
    EXPECT_TRUE(Data::isTipTime);
    // Only the time tip was stored, so the other tip must keep its default; the two have separate
    // keys.
    EXPECT_FALSE(Data::isTipBoomb);
}

}  // namespace
