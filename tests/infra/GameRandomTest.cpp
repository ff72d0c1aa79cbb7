// The seeded game is the same game in every build: GameRandom's numbers are its own, not those
// of whichever standard library the build has (the browser's differs from the desktop's).
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "infra/GameRandom.h"

namespace {

// Seed 42, drawn on the desktop. Any build that draws otherwise deals other pieces.
TEST(GameRandomTest, ASeedDrawsTheSameNumbersInEveryBuild) {
    GameRandom::Seed(42);
    std::vector<int> digits;
    for (int i = 0; i < 6; ++i) {
        digits.push_back(GameRandom::Range(0, 10));
    }
    EXPECT_EQ(digits, (std::vector<int>{3, 7, 9, 1, 7, 7}));
    std::vector<int> wide;
    for (int i = 0; i < 4; ++i) {
        wide.push_back(GameRandom::Range(INT_MIN, INT_MAX));
    }
    EXPECT_EQ(wide, (std::vector<int>{423734971, 415968275, -1477388699, -232646536}));
    std::vector<float> stars;
    for (int i = 0; i < 4; ++i) {
        stars.push_back(GameRandom::Range(10.0f, 30.0f));
    }
    EXPECT_EQ(stars, (std::vector<float>{13.1198902f, 11.9994984f, 11.1616726f, 19.1849785f}));
}

#if defined(__GLIBCXX__)
// Seeded runs recorded before GameRandom drew on its own (replays, saved-game fixtures) were
// dealt by libstdc++'s distributions: its numbers must still be the same, range for range.
TEST(GameRandomTest, DrawsAsTheDesktopsStandardLibraryAlwaysDid) {
    for (const unsigned seed : {1u, 42u, 4000000000u}) {
        std::mt19937 reference(seed);
        GameRandom::Seed(seed);
        for (int i = 0; i < 20000; ++i) {
            const int low = i % 50 - 20;
            const int high = i % 7 == 0 ? INT_MAX : low + 1 + (i * 37) % 1000;
            if (i % 2 == 0) {
                ASSERT_EQ(GameRandom::Range(low, high),
                          std::uniform_int_distribution<int>(low, high - 1)(reference))
                    << "seed " << seed << ", draw " << i;
            } else {
                const float min = low * 0.5f;
                const float max = min + (i % 13) * 0.75f + 0.25f;
                ASSERT_EQ(GameRandom::Range(min, max),
                          std::uniform_real_distribution<float>(
                              min, std::nextafter(max, max + 1))(reference))
                    << "seed " << seed << ", draw " << i;
            }
        }
    }
}
#endif

TEST(GameRandomTest, AnEmptyRangeGivesItsLowEnd) {
    EXPECT_EQ(GameRandom::Range(5, 5), 5);
    EXPECT_EQ(GameRandom::Range(5, 2), 5);
    EXPECT_EQ(GameRandom::Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(GameRandom::Range(1.5f, -1.0f), 1.5f);
}

}  // namespace
