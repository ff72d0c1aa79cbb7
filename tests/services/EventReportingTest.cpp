// Event reporting against real HTTP servers on 127.0.0.1: what each server receives, in which
// order, when; the registration after 403; the level JSON; and nothing at all by default.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "engine/platform/Settings.h"
#include "services/Net_CGame.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/CaseName.h"

namespace tessera::test {
namespace {

using engine::HttpFields;

constexpr const char* kFormType = "application/x-www-form-urlencoded";
// Reserved characters and non-ASCII: the form must carry it intact.
const std::string kAdId = "ad&id=1 +\xC3\xBC/?";

class EventReportingTest : public ServicesTest {
protected:
    // The identifier and both server settings are in place before a test calls Boot; without the
    // settings nothing is sent, as DefaultSettingsTest shows. The two 403 answers set off the
    // registrations that later tests count or filter out.
    void SetUp() override {
        platform().SetAdvertisingIdentifier(kAdId);
        server.Reply("/s3/api/event/gamestart", 403, "not registered")
            .Reply("/new/start_game/", 403, "who?")
            .Reply(".*", 200, "ok");
        server.Start();
        engine::Settings::SetList("event_servers", Bases());
        // This base ends in a slash and the five others do not, which shows in the paths the
        // server records.
        engine::Settings::Set("event_server_new", server.Url("/new/"));
    }

    engine::DesktopPlatform& platform() { return backend().platform(); }

    std::vector<std::string> Bases() const {
        std::vector<std::string> bases;
        for (int k = 1; k <= 5; ++k) {
            bases.push_back(server.Url("/s" + std::to_string(k)));
        }
        return bases;
    }

    // Runs `frames` frames and returns the paths that arrived during each.
    std::vector<std::set<std::string>> PathsPerFrame(int frames) {
        // Keeps one set per frame: the order within a frame is not compared and repeated paths
        // collapse, so tests that need exact counts use WithPath or RequestCount.
        std::vector<std::set<std::string>> batches;
        // Requests that arrived before the call are left out of the first batch.
        std::size_t seen = server.RequestCount();
        for (int i = 0; i < frames; ++i) {
            FrameAndSettle();
            auto all = server.Requests();
            std::set<std::string> batch;
            for (std::size_t k = seen; k < all.size(); ++k) {
                batch.insert(all[k].path);
            }
            seen = all.size();
            batches.push_back(batch);
        }
        return batches;
    }

    TestHttpServer server;
};

// Trims only the ends. An empty frame between two requests stays and fails the comparison, which
// is what proves the spacing of one frame.
std::vector<std::set<std::string>> WithoutEmptyEnds(std::vector<std::set<std::string>> batches) {
    while (!batches.empty() && batches.front().empty()) {
        batches.erase(batches.begin());
    }
    while (!batches.empty() && batches.back().empty()) {
        batches.pop_back();
    }
    return batches;
}

TEST_F(EventReportingTest, GameStartGoesToTheNewerServerThenTheFiveOneFrameApart) {
    Boot("GamePlay");
    auto batches = PathsPerFrame(12);
    for (auto& batch : batches) {
        // Registrations follow the 403 answers and are not part of the order under test.
        std::erase_if(batch, [](const std::string& path) { return path.ends_with("/api/device"); });
    }
    batches = WithoutEmptyEnds(batches);

    const std::vector<std::set<std::string>> expected = {
        {"/new/start_game/", "/s1/api/event/gamestart"},
        {"/s2/api/event/gamestart"},
        {"/s3/api/event/gamestart"},
        {"/s4/api/event/gamestart"},
        {"/s5/api/event/gamestart"}};
    EXPECT_EQ(batches, expected);
}

TEST_F(EventReportingTest, GameStartFormsAreExact) {
    Boot("GamePlay");
    PathsPerFrame(10);

    // The five servers get an empty JSON object as data at game start; the newer one gets no data
    // field and spells its keys differently.
    const HttpFields eventForm = {{"device_id", kAdId}, {"game_id", "22"}, {"data", "{}"}};
    for (int k = 1; k <= 5; ++k) {
        const auto requests = WithPath(server, "/s" + std::to_string(k) + "/api/event/gamestart");
        ASSERT_EQ(requests.size(), 1u) << "server " << k;
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].contentType, kFormType);
        EXPECT_EQ(requests[0].form, eventForm);
    }
    const auto newer = WithPath(server, "/new/start_game/");
    ASSERT_EQ(newer.size(), 1u);
    EXPECT_EQ(newer[0].method, "POST");
    EXPECT_EQ(newer[0].form, (HttpFields{{"deviceID", kAdId}, {"gameID", "22"}}));
    // Every key and value is encoded on its own: the identifier's '&' and '=' are data.
    EXPECT_EQ(newer[0].body, engine::Http::EncodeForm({{"deviceID", kAdId}, {"gameID", "22"}}));
    // Checks the encoded text literally, '&' as %26 and '=' as %3D, because the comparison above
    // uses the engine's own encoder on both sides and would miss a mistake in it.
    EXPECT_NE(newer[0].body.find("ad%26id%3D1"), std::string::npos);
}

TEST_F(EventReportingTest, NothingIsSentBeforeTheIdentifierThenEverythingGoes) {
    platform().HoldAdvertisingIdentifier(true);
    Boot("GamePlay");
    // Well beyond the frames a normal start needs to reach all the servers, so silence here is due
    // to the held identifier.
    PathsPerFrame(30);
    EXPECT_EQ(server.RequestCount(), 0u);

    platform().HoldAdvertisingIdentifier(false);
    // Three frames are enough for all six requests, so after the wait the five are no longer sent
    // one frame apart.
    PathsPerFrame(3);
    EXPECT_EQ(WithPath(server, "/new/start_game/").size(), 1u);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(WithPath(server, "/s" + std::to_string(k) + "/api/event/gamestart").size(), 1u);
    }
}

TEST_F(EventReportingTest, A403RegistersTheDeviceWithThatServerOnly) {
    Boot("GamePlay");
    PathsPerFrame(10);

    int registrations = 0;
    // Counts registrations at any server, so one sent to a server that answered 200 would raise
    // the total past 2.
    for (const RecordedRequest& request : server.Requests()) {
        registrations += request.path.ends_with("/api/device") ? 1 : 0;
    }
    EXPECT_EQ(registrations, 2);  // the event server s3 and the newer server
    const auto s3 = WithPath(server, "/s3/api/device");
    ASSERT_EQ(s3.size(), 1u);
    EXPECT_EQ(s3[0].method, "POST");
    EXPECT_EQ(s3[0].form, (HttpFields{{"device_id", kAdId}}));
    // The double slash comes from joining a base that ends in '/' to a path that begins with one.
    const auto newer = WithPath(server, "/new//api/device");
    ASSERT_EQ(newer.size(), 1u);
    EXPECT_EQ(newer[0].form, (HttpFields{{"deviceID", kAdId}}));
    // The event itself is not sent again.
    EXPECT_EQ(WithPath(server, "/s3/api/event/gamestart").size(), 1u);

    EXPECT_TRUE(backend().Logged("Code: 403    URL: " + server.Url("/s3")));
    EXPECT_TRUE(backend().Logged("TEXT: not registered"));
    EXPECT_TRUE(backend().Logged("Code: 200    URL: " + server.Url("/s1")));
}

TEST_F(EventReportingTest, LevelPassSendsTheLevelJsonToTheFiveAndTheIdsToTheNewer) {
    Boot("GamePlay");
    PathsPerFrame(10);
    // Taken after ten frames, when the game-start traffic is over, so the difference below belongs
    // to the level pass alone.
    const std::size_t before = server.RequestCount();
    const int bodiesLogged = CountLogged("TEXT: ");

    Net_CGame::instance->LevelPassEvent("by_step", 0, false, 0);
    PathsPerFrame(2);
    // Five event servers and the newer one, all within two frames: a level pass is not spread out
    // as the game start is.
    EXPECT_EQ(server.RequestCount(), before + 6);

    // The form must carry this text exactly, so the order of the members matters as well as their
    // values.
    const std::string json =
        R"({"level_type":"by_step","score":0,"level_index":0,"is_boss":false})";
    for (int k = 1; k <= 5; ++k) {
        const auto requests = WithPath(server, "/s" + std::to_string(k) + "/api/event/pass");
        ASSERT_EQ(requests.size(), 1u) << "server " << k;
        EXPECT_EQ(requests[0].form,
                  (HttpFields{{"device_id", kAdId}, {"game_id", "22"}, {"data", json}}));
    }
    const auto newer = WithPath(server, "/new/event_coin/");
    ASSERT_EQ(newer.size(), 1u);
    EXPECT_EQ(newer[0].form, (HttpFields{{"deviceID", kAdId}, {"gameID", "22"}}));
    // Level-pass answers are logged by status only.
    EXPECT_EQ(CountLogged("TEXT: "), bodiesLogged);
}

TEST_F(EventReportingTest, TheIdentifierIsNeverLoggedInFull) {
    // Replaces the identifier from SetUp, and has to come before Boot, where it is picked up.
    platform().SetAdvertisingIdentifier("38400000-8cf0-11bd-b23e-10b96e40000d");
    Boot("GamePlay");
    PathsPerFrame(10);
    // Proves that the identifier was reported at all, so the absence checks below do not pass on
    // an empty log.
    EXPECT_TRUE(backend().Logged("有deviceId:....."));
    EXPECT_FALSE(backend().Logged("38400000-8cf0-11bd-b23e-10b96e40000d"));
    // The last group is searched for separately, to catch a log line that shows just the tail.
    EXPECT_FALSE(backend().Logged("10b96e40000d"));
}

struct LevelCase {
    std::string type;
    int index;
    bool boss;
    int score;
    std::string json;
};

// Needs no server or boot: LevelJson is called on a Net_CGame made in the test.
class LevelJsonTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelJsonTest, KeepsMemberOrderAndPrintsTheBossFlagAsABoolean) {
    const LevelCase& c = GetParam();
    Net_CGame reporting;
    // The arguments run type, index, boss, score, while the JSON puts the score before the index.
    EXPECT_EQ(reporting.LevelJson(c.type, c.index, c.boss, c.score), c.json);
    // The writer is reused: a second body does not carry the first.
    EXPECT_EQ(reporting.LevelJson(c.type, c.index, c.boss, c.score), c.json);
}

// The third case has a quote, a backslash and a newline in the type, which must come out escaped,
// and negative numbers, which are printed as they are. Such a type cannot be a GoogleTest name as
// it stands, so the names go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelJsonTest,
    ::testing::Values(
        LevelCase{"by_step", 0, false, 0,
                  R"({"level_type":"by_step","score":0,"level_index":0,"is_boss":false})"},
        LevelCase{"boss", 12, true, 4096,
                  R"({"level_type":"boss","score":4096,"level_index":12,"is_boss":true})"},
        LevelCase{
            "say \"hi\"\\\n", -3, false, -1,
            R"({"level_type":"say \"hi\"\\\n","score":-1,"level_index":-3,"is_boss":false})"}),
    [](const auto& info) { return tessera::test::CaseName(info.param.type); });

// Derives from ServicesTest directly, so the server settings made in EventReportingTest::SetUp do
// not apply.
class DefaultSettingsTest : public ServicesTest {};

TEST_F(DefaultSettingsTest, PlaySceneSendsNothingAndSaysSoOncePerSender) {
    // Boots twice, and the counts of 1 below cover both boots: a message repeated at each start
    // would give 2.
    for (int start = 0; start < 2; ++start) {
        Boot("GamePlay");
        Seconds(1);
    }
    EXPECT_TRUE(backend().httpTraffic().empty());
    // Also rules out a request that was queued but had not gone out yet.
    EXPECT_EQ(engine::Http::PendingCount(), 0u);
    EXPECT_EQ(CountLogged("event reporting to the newer server is off"), 1);
    EXPECT_EQ(CountLogged("event reporting to the event servers is off"), 1);
}

}  // namespace
}  // namespace tessera::test
