// The analytics event table: every event named, tokens from settings, malformed ones refused.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/Settings.h"
#include "services/AdjustEventID.h"
#include "tests/services/ServicesFixture.h"

namespace tessera::test {
namespace {

class AdjustEventIDTest : public ServicesTest {};

// The maps are compared whole: an event without a token must still be listed with an empty one,
// and an extra event fails the test.
TEST_F(AdjustEventIDTest, EveryEventIsNamedWithItsTokenFromTheSettings) {
    engine::Settings::Set("event_token_open", "ab12cd");
    engine::Settings::Set("event_token_packb", "zz99zz");
    const std::map<std::string, std::string> expected = {{"open", "ab12cd"}, {"ad", ""},
                                                         {"noads", ""},      {"stage_end", ""},
                                                         {"deeplink", ""},   {"packb", "zz99zz"}};
    EXPECT_EQ(AdjustEventID::ReadTokens(), expected);
}

TEST_F(AdjustEventIDTest, ATokenOfAnotherFormIsLeftEmpty) {
    // Each token breaks the form in its own way: upper case, three characters, and six characters
    // of which & and = are not allowed.
    engine::Settings::Set("event_token_ad", "AB12CD");
    engine::Settings::Set("event_token_noads", "abc");
    engine::Settings::Set("event_token_deeplink", "ab&d=1");
    const auto tokens = AdjustEventID::ReadTokens();
    EXPECT_EQ(tokens.at("ad"), "");
    EXPECT_EQ(tokens.at("noads"), "");
    EXPECT_EQ(tokens.at("deeplink"), "");
    // Exactly three: the events whose token was never set stay empty without a message.
    EXPECT_EQ(CountLogged("is not 6 lower-case letters or digits"), 3);
}

}  // namespace
}  // namespace tessera::test
