// What a red envelope is worth and how amounts read.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "infra/GameRandom.h"
#include "rewards/Cash.h"
#include "tests/support/CaseName.h"

namespace {

// Checks envelope amounts from the draw through rounding and crediting to the text shown. Each
// BandCase pairs a balance with the bounds its draws must keep, and the parameterized test runs
// once per case. The remaining tests pass fixed values, chosen at edges where float, double and
// decimal cents disagree.
struct BandCase {
    double balance;
    float min, max;
};

// googletest prints a failing case through this operator, which it finds because it is in the same
// namespace as BandCase.
std::ostream& operator<<(std::ostream& out, const BandCase& c) {
    return out << "balance " << c.balance;
}

class EnvelopeBandTest : public ::testing::TestWithParam<BandCase> {};

// Every draw lies within its band's bounds, and over many draws both ends of the band are
// approached: the balance picks the band, not a neighbour.
TEST_P(EnvelopeBandTest, DrawsStayInsideTheBandOfTheBalance) {
    const BandCase c = GetParam();
    // A fixed seed makes the 4000 draws the same on each run, so the closeness checks below cannot
    // fail by chance.
    GameRandom::Seed(7);
    // Each starts at the opposite bound, so draws within the band pull them apart.
    double lowest = c.max, highest = c.min;
    for (int k = 0; k < 4000; ++k) {
        const double amount = Cash::DrawEnvelope(c.balance);
        ASSERT_GE(amount, static_cast<double>(c.min));
        ASSERT_LE(amount, static_cast<double>(c.max));
        lowest = std::min(lowest, amount);
        highest = std::max(highest, amount);
    }
    const double width = static_cast<double>(c.max) - c.min;
    // For 20..23 the width is 3, so some draw must fall below 20.06 and another above 22.94. This
    // separates bands that share a lower bound: at balance 30 a draw above 1.49 is needed, which
    // the next band, ending at 1.2, cannot give.
    EXPECT_LT(lowest, c.min + width * 0.02);
    EXPECT_GT(highest, c.max - width * 0.02);
}

// A boundary belongs to the lower band: 20 still draws 20..23, 20.01 already 1..1.5.
// Each edge from both sides.
INSTANTIATE_TEST_SUITE_P(
    Balances, EnvelopeBandTest,
    ::testing::Values(
        BandCase{0, 20, 23}, BandCase{20, 20, 23}, BandCase{20.01, 1, 1.5f}, BandCase{30, 1, 1.5f},
        BandCase{30.01, 1, 1.2f}, BandCase{50, 1, 1.2f}, BandCase{50.01, 0.5f, 0.7f},
        BandCase{55, 0.5f, 0.7f}, BandCase{55.01, 0.2f, 0.5f}, BandCase{60, 0.2f, 0.5f},
        BandCase{60.01, 0.1f, 0.2f}, BandCase{65, 0.1f, 0.2f}, BandCase{65.01, 0.05f, 0.1f},
        BandCase{70, 0.05f, 0.1f}, BandCase{70.01, 0.02f, 0.05f}, BandCase{75, 0.02f, 0.05f},
        BandCase{75.01, 0.02f, 0.03f}, BandCase{80, 0.02f, 0.03f}, BandCase{80.01, 0.01f, 0.03f},
        BandCase{94, 0.01f, 0.03f}, BandCase{94.01, 0.01f, 0.02f}, BandCase{96, 0.01f, 0.02f}),
    [](const auto& info) { return tessera::test::CaseName("Balance", info.param.balance); });

TEST(EnvelopeAmountTest, OutsideEveryBandIsTheSinglePrecisionCent) {
    for (double balance : {96.0001, 96.5, 1000.0, -0.01, -50.0}) {
        // The comparison is exact: 0.01f widened to double is slightly less than 0.01, so a result
        // of plain 0.01 would fail.
        EXPECT_EQ(Cash::DrawEnvelope(balance), static_cast<double>(0.01f)) << balance;
    }
}

TEST(EnvelopeAmountTest, RoundsToCentsWithTiesToEven) {
    EXPECT_DOUBLE_EQ(Cash::RoundToCents(static_cast<double>(0.0149f)), 0.01);
    EXPECT_DOUBLE_EQ(Cash::RoundToCents(static_cast<double>(1.2349f)), 1.23);
    EXPECT_DOUBLE_EQ(Cash::RoundToCents(static_cast<double>(20.0f)), 20);
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 cents are true ties. Rounding halves
    // up would give 0.13 here.
    EXPECT_DOUBLE_EQ(Cash::RoundToCents(0.125), 0.12);  // exactly half: the even cent
    EXPECT_DOUBLE_EQ(Cash::RoundToCents(0.375), 0.38);
}

TEST(EnvelopeAmountTest, ACreditKeepsTheBalanceInWholeCents) {
    double balance = 0;
    for (int k = 0; k < 3; ++k) {
        balance = Cash::Credit(balance, static_cast<double>(0.1f));
    }
    // Plain addition would miss 0.3, since 0.1f widened is slightly more than 0.1 and the excess
    // adds up.
    EXPECT_EQ(balance, 0.3);
    EXPECT_EQ(Cash::Credit(20.21, static_cast<double>(1.2345f)), 21.44);
    EXPECT_EQ(Cash::Credit(95.99, static_cast<double>(0.01f)), 96);
}

TEST(EnvelopeAmountTest, TextsHaveNoTrailingZeros) {
    EXPECT_EQ(Cash::EnvelopeText(21.3), "$21.3");
    EXPECT_EQ(Cash::EnvelopeText(22), "$22");
    EXPECT_EQ(Cash::EnvelopeText(Cash::RoundToCents(0.01f)), "$0.01");
    EXPECT_EQ(Cash::EnvelopeText(Cash::RoundToCents(22.459999f)), "$22.46");
    // The balance text differs from the envelope text: it has no dollar sign and keeps two
    // decimals, even for zero.
    EXPECT_EQ(Cash::BalanceText(23.456), "23.46");
    EXPECT_EQ(Cash::BalanceText(0), "0.00");
}

}  // namespace
