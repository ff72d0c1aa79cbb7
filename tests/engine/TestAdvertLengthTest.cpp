// How long a test advert of desktop play runs: the setting, or its shortest with a warning.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/platform/TestAdvert.h"
#include "tests/support/Harness.h"

namespace {

// A setting paired with the length and warning it should lead to. The setting is kept as text
// because that is how it is stored, so nullopt (never set) stays distinct from any written value.
struct LengthCase {
    const char* name;
    std::optional<std::string> setting;  // ads_test_seconds; none: not set
    float seconds;
    bool warned;
};

class TestAdvertLengthTest : public tessera::test::GameTest,
                             public ::testing::WithParamInterface<LengthCase> {
protected:
    // Settings outlive a test, so a length set here would otherwise carry over into later ones.
    ~TestAdvertLengthTest() override { engine::Settings::Clear(); }
};

TEST_P(TestAdvertLengthTest, ShorterThanTheShortestIsRaisedToItWithAWarning) {
    const LengthCase& c = GetParam();
    engine::Settings::Clear();
    if (c.setting) {
        engine::Settings::Set("ads_test_seconds", *c.setting);
    }
    EXPECT_EQ(engine::TestAdSettings::DesktopAdvertSeconds(), c.seconds);
    // Checked after the length is read, and compared with c.warned, so rows without a warning also
    // prove its absence. For "0.1" the text begins "ads_test_seconds is 0.1, shorter than".
    EXPECT_EQ(backend().Logged("ads_test_seconds is " + c.setting.value_or("") +
                               ", shorter than a test advert can be; adverts run 0.5 s"),
              c.warned);
}

// The limit itself, 0.5, is accepted silently; a negative number is raised to it like any other
// short one.
INSTANTIATE_TEST_SUITE_P(Cases, TestAdvertLengthTest,
                         ::testing::Values(LengthCase{"NotSet", std::nullopt, 5, false},
                                           LengthCase{"Long", "12", 12, false},
                                           LengthCase{"TheShortest", "0.5", 0.5f, false},
                                           LengthCase{"TooShort", "0.1", 0.5f, true},
                                           LengthCase{"Negative", "-3", 0.5f, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
