// Variant settings, cell geometry and the stored settings read at start.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "board/Data.h"
#include "engine/storage/EngineStorage.h"
#include "infra/AudioSwitches.h"
#include "infra/PlayerPrefs.h"
#include "tests/support/Harness.h"

namespace {

// Sets a variant id on the session, calls Init and checks the settings derived from it, then uses
// those settings to turn cells into positions and back. The id must be set before Init, since the
// origin and pitch that both conversions use come from there. The last two tests cover InitStatic,
// which resets the running-game flags and loads the stored settings, using defaults for those not
// stored.
class DataTest : public tessera::test::GameTest {
protected:
};

struct VariantRow {
    int id;
    const char* nameGame;
    const char* bestKey;
    const char* gameKey;
    int n;
    // The pitch is the distance between neighbouring cell centres. Left and bottom are the centre
    // of cell (0, 0), not the edge of the board.
    float pitch, left, bottom, trayScale, cellScale;
};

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
        // One session serves all rows in turn, so Init has to overwrite every setting; a value
        // left over from the previous variant would show up here.
        session->idTypeGame = row.id;
        session->Init();
        EXPECT_EQ(session->NAME_GAME, row.nameGame);
        EXPECT_EQ(session->KEY_BEST_SCORE, row.bestKey);
        EXPECT_EQ(session->KEY_GAME_DATA, row.gameKey);
        EXPECT_EQ(session->MATRIX_N, row.n);
        EXPECT_FLOAT_EQ(session->DISTANCE_BLOCK, row.pitch);
        EXPECT_FLOAT_EQ(session->B_LEFT, row.left);
        EXPECT_FLOAT_EQ(session->B_BOT, row.bottom);
        EXPECT_FLOAT_EQ(session->SCALE_BOT, row.trayScale);
        EXPECT_FLOAT_EQ(session->scaleBlockTypeGame, row.cellScale);
    }
}

TEST_F(DataTest, CellCentresAndTheirInverse) {
    session->idTypeGame = Data::VARIANT_CLASSIC_8;
    session->Init();
    EXPECT_EQ(session->MatrixToPos(0, 0), (engine::Vec3{-2.94f, -2.15f, 0}));
    // The eighth cell lies 7 pitches from the first: -2.94 + 7 * 0.84 = 2.94 across and -2.15 +
    // 5.88 = 3.73 up.
    const engine::Vec3 corner = session->MatrixToPos(7, 7);
    EXPECT_NEAR(corner.x, 2.94f, 1e-5);
    EXPECT_NEAR(corner.y, 3.73f, 1e-5);
    EXPECT_EQ(session->PosToMatrix({-2.94f, -2.15f, 0}), (BPoint{0, 0, 1}));

    session->idTypeGame = Data::VARIANT_CLASSIC_10;
    session->Init();
    // With the smaller pitch, 9 * 0.67 = 6.03, which gives -3.01 + 6.03 = 3.02 and -2.23 + 6.03 =
    // 3.80.
    const engine::Vec3 far = session->MatrixToPos(9, 9);
    EXPECT_NEAR(far.x, 3.02f, 1e-5);
    EXPECT_NEAR(far.y, 3.80f, 1e-5);
    EXPECT_EQ(session->PosToMatrix(far), (BPoint{9, 9, 1}));
}

// A point goes to the nearest cell, and an exact half to the even index: 2.5 gives 2 but 3.5 gives
// 4. Results may lie outside the board, such as -1 or 8 on an 8 by 8 one, so callers must check
// the range before indexing cells.
TEST_F(DataTest, HalvesGoToTheEvenNeighbourAndResultsAreNotClamped) {
    session->idTypeGame = Data::VARIANT_CLASSIC_8;
    session->Init();
    const float pitch = session->DISTANCE_BLOCK;
    const struct {
        float pitchesRight;
        int column;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-0.6f, -1}, {8.2f, 8}, {1.49f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitchesRight);
        // The point stays at the height of the bottom row's centres, so just the column varies and
        // the row must be 0.
        const engine::Vec3 point{session->B_LEFT + c.pitchesRight * pitch, session->B_BOT, 0};
        EXPECT_EQ(session->PosToMatrix(point).y, c.column);
        EXPECT_EQ(session->PosToMatrix(point).x, 0);
    }
}

// A touch scripted at an absurd point (found by the script fuzzer: 1e30 did not fit an int)
// lands far off the board on its own side; one that is not a number lands off it too.
TEST_F(DataTest, PointsFarOffTheBoardGiveCellsFarOffOnTheirSide) {
    session->idTypeGame = Data::VARIANT_CLASSIC_8;
    session->Init();
    const float huge = 1e30f;
    const float inf = std::numeric_limits<float>::infinity();
    // Converting a float that does not fit an int is undefined in C++, so the value has to be
    // limited before the conversion, and the limit must keep its sign.
    for (const float far : {huge, inf}) {
        SCOPED_TRACE(far);
        const BPoint aboveRight = session->PosToMatrix({far, far, 0});
        const BPoint belowLeft = session->PosToMatrix({-far, -far, 0});
        EXPECT_GT(aboveRight.x, 1000);
        EXPECT_GT(aboveRight.y, 1000);
        EXPECT_LT(belowLeft.x, -1000);
        EXPECT_LT(belowLeft.y, -1000);
    }
    const BPoint nowhere = session->PosToMatrix({std::nanf(""), std::nanf(""), 0});
    // A NaN has no side, so either direction will do, as long as neither index falls within 0 to
    // MATRIX_N - 1.
    EXPECT_TRUE(nowhere.x >= session->MATRIX_N || nowhere.x < 0);
    EXPECT_TRUE(nowhere.y >= session->MATRIX_N || nowhere.y < 0);
}

TEST_F(DataTest, InitStaticUsesDefaultsAndMakesAPlayerNameOnce) {
    // Every flag starts at the opposite of its expected value, so the checks below prove that
    // InitStatic sets it.
    session->isGameOver = session->isPauseGame = session->isHaveRocketFly = true;
    session->isAllowShowVideo = false;
    session->InitStatic();
    EXPECT_FALSE(session->isGameOver);
    EXPECT_FALSE(session->isPauseGame);
    EXPECT_FALSE(session->isHaveRocketFly);
    EXPECT_TRUE(session->isAllowShowVideo);
    EXPECT_EQ(AudioSwitches::isSound, 1);
    EXPECT_EQ(AudioSwitches::isMusic, 1);
    EXPECT_EQ(session->countHelp, 0);
    EXPECT_FALSE(session->isTipBoomb);
    EXPECT_FALSE(session->isTipTime);
    // Searching from position 0 makes this a prefix test. It must stop the test on failure,
    // because the substr below throws on a name shorter than six characters.
    ASSERT_EQ(session->namePlayer.rfind("Player", 0), 0u) << session->namePlayer;
    const int number = std::stoi(session->namePlayer.substr(6));
    EXPECT_GE(number, 100);
    EXPECT_LE(number, 1999);
    // stoi ignores trailing text and leading zeros, so the name is rebuilt from the number to rule
    // both out.
    EXPECT_EQ(session->namePlayer, "Player" + std::to_string(number)) << "plain decimal digits";
    const std::string first = session->namePlayer;

    engine::EngineStorage::Unload();  // the name was saved to the file at once
    session->InitStatic();
    EXPECT_EQ(session->namePlayer, first);
}

TEST_F(DataTest, InitStaticReadsStoredSettings) {
    using Utilities::PlayerPrefs;
    PlayerPrefs::SetInt(Data::KEY_SOUND, 0);
    PlayerPrefs::SetInt(Data::KEY_MUSIC, 0);
    PlayerPrefs::SetInt(Data::KEY_HELP, 3);
    PlayerPrefs::SetBool(Data::KEY_TIP_TIME, true);
    // Flush writes the values out and Unload drops the copy in memory, so InitStatic has to read
    // them from the file.
    PlayerPrefs::Flush();
    PlayerPrefs::Unload();
    session->InitStatic();
    EXPECT_EQ(AudioSwitches::isSound, 0);
    EXPECT_EQ(AudioSwitches::isMusic, 0);
    EXPECT_EQ(session->countHelp, 3);
    EXPECT_TRUE(session->isTipTime);
    // This key was not stored, so its default must survive beside the stored ones.
    EXPECT_FALSE(session->isTipBoomb);
}

}  // namespace
