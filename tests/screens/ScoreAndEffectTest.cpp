// The floating score and the praise picture after a clear, in the play scene.
#include <gtest/gtest.h>

#include <ostream>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "scenes/GamePlayScene.h"
#include "scenes/art/SpriteNames.h"
#include "screens/ScoreAndEffect.h"
#include "tests/support/CaseName.h"
#include "tests/support/Harness.h"

namespace {

// Builds the play scene and calls ScoreAndEffect::SetActive directly, without clearing lines on a
// board. A call gives the line count, the label slot, a world position and the score; the tests
// then follow that slot's label and the single praise picture over simulated time. One line shows
// just the label, where it was asked for. Two or more also show the praise, keep both within a
// horizontal limit that tightens as the count rises, and make the label wait for the picture.
class ScoreAndEffectTest : public tessera::test::GameTest {
protected:
    ScoreAndEffectTest() {
        // The variant and Init come before Boot because the scene is built from the session.
        session->idTypeGame = Data::VARIANT_CLASSIC_8;
        session->Init();
        engine::Engine::Get().RegisterScene("GamePlay", [this] { BuildGamePlayScene(session); });
        Boot("GamePlay");
    }

    ScoreAndEffect& labels() { return *ScoreAndEffect::instance; }
};

// The position asked for in x and the one expected in shownX, which holds for the label and the
// praise alike.
struct ClampCase {
    int row;
    float x;
    float shownX;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClampCase; failures then show readable text instead of raw bytes.
void PrintTo(const ClampCase& c, std::ostream* out) {
    *out << c.row << " lines at x " << c.x;
}

class ScoreClampTest : public ScoreAndEffectTest,
                       public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ScoreClampTest, LabelAndPraiseStayWithinTheLimitOfTheirLineCount) {
    const ClampCase& c = GetParam();
    labels().SetActive(c.row, 2, {c.x, 1.5f, -3}, 216);
    Frames(1);

    engine::Transform& label = *labels().scores[2];
    EXPECT_EQ(labels().txtScores[2]->text, "216");
    EXPECT_TRUE(label.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(label.position().x, c.shownX);
    // A single line lifts the label by 0.1, from 1.5 to 1.6. With more lines the label keeps its
    // height and the praise sits 0.6 above it, at 2.1.
    if (c.row <= 1) {
        EXPECT_FLOAT_EQ(label.position().y, 1.6f);
        EXPECT_FALSE(labels().effect->gameObject().activeSelf());
        return;
    }
    EXPECT_FLOAT_EQ(label.position().y, 1.5f);
    engine::Transform& praise = *labels().effect;
    EXPECT_TRUE(praise.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(praise.position().x, c.shownX);
    EXPECT_FLOAT_EQ(praise.position().y, 2.1f);
    // Pictures start at two lines: a count of 2 uses PRAISE[0] and the largest case, 6, uses
    // PRAISE[4].
    EXPECT_EQ(labels().sprEffect->sprite,
              engine::Resources::GetSprite(SpriteNames::PRAISE[c.row - 2]));
}

INSTANTIATE_TEST_SUITE_P(Lines, ScoreClampTest,
                         ::testing::Values(ClampCase{1, 3.2f, 3.2f},    // one line: never clamped
                                           ClampCase{2, 3.2f, 2.52f},   // two lines: +-2.52
                                           ClampCase{2, -1.0f, -1.0f},  // inside the limit
                                           ClampCase{3, -3.0f, -2.4f},  // three lines: +-2.4
                                           ClampCase{4, 2.2f, 1.9f},    // four and more: +-1.9
                                           ClampCase{6, -2.5f, -1.9f}),
                         [](const auto& info) {
                             return tessera::test::CaseName(info.param.row, "LinesAtX",
                                                            info.param.x);
                         });

// The index is the line count minus 2, and indices from 2 up share the tightest limit. An input of
// 9 or -9 lies outside every limit, so the result is the limit itself with the input's sign, while
// 0.3 passes through unchanged.
TEST(ScoreAndEffectLimitTest, PosXLimitByIndex) {
    EXPECT_FLOAT_EQ(ScoreAndEffect::PosXLimit(0, 9), 2.52f);
    EXPECT_FLOAT_EQ(ScoreAndEffect::PosXLimit(1, -9), -2.4f);
    EXPECT_FLOAT_EQ(ScoreAndEffect::PosXLimit(2, 9), 1.9f);
    EXPECT_FLOAT_EQ(ScoreAndEffect::PosXLimit(7, -9), -1.9f);
    EXPECT_FLOAT_EQ(ScoreAndEffect::PosXLimit(0, 0.3f), 0.3f);
}

TEST_F(ScoreAndEffectTest, WithPraiseTheLabelGrowsLaterAndStaysLonger) {
    labels().SetActive(3, 0, {0, 0, -3}, 432);
    engine::Transform& label = *labels().scores[0];
    engine::Transform& praise = *labels().effect;

    Seconds(0.3);
    EXPECT_GT(praise.localScale.x, 0);
    EXPECT_EQ(label.localScale.x, 0);  // waits for the picture
    Seconds(0.4);
    EXPECT_GT(label.localScale.x, 0);

    Seconds(0.6);  // 1.3 s in
    EXPECT_FALSE(praise.gameObject().activeSelf());
    EXPECT_TRUE(label.gameObject().activeSelf());
    Seconds(0.4);  // 1.7 s in
    EXPECT_FALSE(label.gameObject().activeSelf());
    EXPECT_EQ(label.localScale.x, 0);
}

TEST_F(ScoreAndEffectTest, ASingleLineLabelBouncesInAndIsGoneAfterItsTime) {
    labels().SetActive(1, 4, {0.5f, 0, -3}, 80);
    engine::Transform& label = *labels().scores[4];
    // Settled at full size by 1.1 s and gone by 1.3 s, a moment at which a label with praise is
    // still showing.
    Seconds(1.1);
    EXPECT_FLOAT_EQ(label.localScale.x, 1);
    Seconds(0.2);
    EXPECT_FALSE(label.gameObject().activeSelf());
}

}  // namespace
