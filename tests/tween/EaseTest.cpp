/*
 * Checks the easing curves at their ends, at points worked out by hand and, for the Back curves,
 * at their extremes.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Ease;
using engine::EaseValue;

// The list is kept by hand: a new curve is covered by the end-point test only once it is added
// here.
constexpr Ease kAllEases[] = {Ease::Linear, Ease::InQuad,  Ease::OutQuad,  Ease::InOutQuad,
                              Ease::InBack, Ease::OutBack, Ease::OutBounce};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EaseValue(ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1), 1.0f);
        // Times outside 0 to 1 must clamp, even for curves whose values overshoot.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, CurvesPassThroughTheirKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75; InOutQuad at 0.25 is 2 * 0.0625 = 0.125. The Back
    // values mirror each other: 1 - (-0.0876975) = 1.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},  {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackCurvesLeaveTheUnitRangeByAboutTenPercent) {
    float highest = 0;
    float lowest = 0;
    // Steps of 0.001 come close enough to each peak for the tolerance of 0.001 below.
    for (int i = 1; i < 1000; ++i) {
        const float t = i / 1000.0f;
        highest = std::max(highest, EaseValue(Ease::OutBack, t));
        lowest = std::min(lowest, EaseValue(Ease::InBack, t));
    }
    EXPECT_NEAR(highest, 1.0998f, 1e-3f);
    EXPECT_NEAR(lowest, -0.0998f, 1e-3f);
}

}  // namespace
