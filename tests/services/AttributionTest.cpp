// Install attribution and the package check against real HTTP servers on 127.0.0.1, and the
// social SDK's deferred link.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/platform/SdkFakes.h"
#include "engine/platform/Settings.h"
#include "engine/storage/EngineStorage.h"
#include "engine/time/Time.h"
#include "play/Manager.h"
#include "screens/LoadManager.h"
#include "services/AttributionCheck.h"
#include "services/BVersion.h"
#include "services/GameManager.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/FaultyHttpPeer.h"

namespace tessera::test {
namespace {

using engine::EngineStorage;

constexpr const char* kQueryPath = "/adjust/is_unity_clicked";

// Finds the check by its type among the live components. It is null until a scene that holds one
// has been booted, so a test must call Boot before it uses the result.
AttributionCheck* Attribution() {
    for (engine::Component* c : engine::Engine::Get().LiveComponents()) {
        if (auto* found = dynamic_cast<AttributionCheck*>(c)) {
            return found;
        }
    }
    return nullptr;
}

// Clears what the start-up switch wrote, so what a check writes can be seen.
void ForgetSwitches() {
    EngineStorage::DeleteKey(BVersion::KEY_ATTRIBUTE_TO);
    EngineStorage::DeleteKey(BVersion::KEY_NOT_ORGANIC);
}

class AttributionTest : public ServicesTest {};

TEST_F(AttributionTest, FirstStartSwitchesTheBVersionOnAndSavesIt) {
    // Shows that the switch starts off, so the value seen after Boot was written by the start-up.
    EXPECT_FALSE(BVersion::IsOn());
    Boot(kLoadingServices);
    EXPECT_TRUE(BVersion::IsOn());
    EXPECT_EQ(EngineStorage::GetInt(BVersion::KEY_NOT_ORGANIC), 1);
    EXPECT_TRUE(backend().Logged("Attribution changed"));
    EngineStorage::Unload();  // as read again after a restart
    EXPECT_TRUE(BVersion::IsOn());
}

TEST_F(AttributionTest, TheLoadingScreenSwitchesTheBVersionOnBeforeThePlaySceneReadsIt) {
    Boot("Loading");
    // Checked straight after Boot, before the wait below lets the play scene load: the order is
    // part of what is tested.
    EXPECT_TRUE(BVersion::IsOn());
    EXPECT_TRUE(FramesUntil(
        [] { return engine::SceneManager::ActiveSceneName() == "GamePlay" && Manager::instance; },
        std::chrono::seconds(60)));
}

TEST_F(AttributionTest, DefaultSettingsSendNothing) {
    Boot(kLoadingServices);
    // Leaves time for a request that would start late, not just in the first frame.
    Seconds(2);
    EXPECT_TRUE(backend().httpTraffic().empty());
    // Traffic alone might miss a request still under way, so the pending count must be zero as
    // well.
    EXPECT_EQ(engine::Http::PendingCount(), 0u);
}

TEST_F(AttributionTest, QueryEncodesANameAndIdentifierFullOfReservedCharacters) {
    TestHttpServer server;
    server.Reply(kQueryPath, 200, "0");
    server.Start();
    const std::string name = "Tic & Tac = 100% ?#ü";
    // Sent without encoding, the & would end the identifier early and its tail would arrive as a
    // second app_name.
    const std::string id = "a&b=c d+e/\xC3\xBC&app_name=evil";
    // The settings and the identifier go in before Boot, because the check then sends its query
    // without a further call from the test.
    engine::Settings::Set("attribution_check", "true");
    engine::Settings::Set("attribution_server", server.Url());
    engine::Settings::Set("app_name", name);
    backend().platform().SetAdvertisingIdentifier(id);
    Boot(kLoadingServices);
    // Must stop the test on failure, since front() is undefined on an empty list.
    ASSERT_TRUE(FramesUntil([&] { return server.RequestCount() == 1; }));
    EXPECT_TRUE(PollHttpUntilIdle());

    const RecordedRequest request = server.Requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, kQueryPath);
    // The server's decoded fields must be these two and no more, with both values unchanged.
    EXPECT_EQ(request.query, (engine::HttpFields{{"ifa", id}, {"app_name", name}}));
}

TEST_F(AttributionTest, QueryWaitsForTheIdentifier) {
    TestHttpServer server;
    server.Reply(kQueryPath, 200, "1");
    server.Start();
    engine::Settings::Set("attribution_check", "true");
    engine::Settings::Set("attribution_server", server.Url());
    // Held before Boot, so the check starts without an identifier.
    backend().platform().HoldAdvertisingIdentifier(true);
    Boot(kLoadingServices);
    // Thirty frames give an early query the chance to go out. Without them the count of 0 below
    // would prove little.
    for (int i = 0; i < 30; ++i) {
        FrameAndSettle();
    }
    EXPECT_EQ(server.RequestCount(), 0u);
    backend().platform().HoldAdvertisingIdentifier(false);
    // Releasing the identifier is enough: the waiting check sends its query by itself.
    EXPECT_TRUE(FramesUntil([&] { return server.RequestCount() == 1; }));
}

struct AnswerCase {
    const char* name;
    int status;
    std::string body;
    bool setToB;      // the answer ran SetToB
    bool switchesOn;  // the answer wrote GetUnityAttributeTo = 1
};

class AttributionAnswerTest : public ServicesTest,
                              public ::testing::WithParamInterface<AnswerCase> {};

// The answer has two effects with different conditions. Status 200 writes KEY_ATTRIBUTE_TO
// whatever the body, while SetToB also needs the body to be exactly "1". So "1 " gives the first
// without the second, and a 500 with "1" gives neither.
TEST_P(AttributionAnswerTest, SwitchesByStatusAndExactBody) {
    const AnswerCase& c = GetParam();
    TestHttpServer server;
    server.Reply(kQueryPath, c.status, c.body);
    server.Start();
    Boot(kLoadingServices);
    // Must follow Boot, whose start-up switch has already written what the test is about to check.
    ForgetSwitches();
    // The start-up has logged this line too, so the test counts from here.
    const int changes = CountLogged("Attribution changed");

    AttributionCheck& check = *Attribution();
    // Set on the component, not in the settings: Boot sends nothing by default, and the one
    // request counted below is the one made by hand.
    check.attributionServer = server.Url();
    check.ifa = "device-1";
    check.CheckAttributeTo();
    // Both conditions are needed: nothing is pending before a request begins, and the server
    // counts a request before its answer is back.
    ASSERT_TRUE(FramesUntil(
        [&] { return engine::Http::PendingCount() == 0 && server.RequestCount() == 1; }));
    // The answer has arrived, but the code that acts on it may need another frame.
    Frames(2);

    EXPECT_EQ(CountLogged("Attribution changed") - changes, c.setToB ? 1 : 0);
    EXPECT_EQ(EngineStorage::GetInt(BVersion::KEY_NOT_ORGANIC), c.setToB ? 1 : 0);
    EXPECT_EQ(EngineStorage::GetInt(BVersion::KEY_ATTRIBUTE_TO), c.switchesOn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, AttributionAnswerTest,
                         ::testing::Values(AnswerCase{"Paid", 200, "1", true, true},
                                           AnswerCase{"TrailingBlank", 200, "1 ", false, true},
                                           AnswerCase{"Organic", 200, "0", false, true},
                                           AnswerCase{"ServerError", 500, "1", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the package server answers and whether that runs SetToB. Here the status decides, as the
// body is "pack" each time.
struct PackageCase {
    const char* name;
    int status;  // 0: the connection is refused
    bool setToB;
};

class PackageCheckTest : public ServicesTest, public ::testing::WithParamInterface<PackageCase> {};

TEST_P(PackageCheckTest, ReleasesTheLoadingScreenWhateverTheAnswer) {
    const PackageCase& c = GetParam();
    TestHttpServer server;
    server.Reply("/", c.status, "pack");
    server.Start();
    engine::Settings::Set("package_check", "true");
    // For status 0 the setting points at an address that refuses the connection, so the server
    // started above gets no request.
    engine::Settings::Set("package_check_server",
                          c.status == 0 ? FaultyHttpPeer::RefusedUrl("/") : server.Url("/"));
    Boot("Loading");
    const int changes = CountLogged("Attribution changed");  // the start-up switch's
    ASSERT_TRUE(FramesUntil([] { return LoadManager::Instance->canShowScene(); }));
    // Released by the answer, long before the loading screen's own wait would have.
    EXPECT_LT(engine::Time::time(), LoadManager::kShowSceneAfterSeconds / 2);

    // The status is logged in front of the marks: "404!!!!" for a missing page, "0!!!!" for a
    // refused connection.
    EXPECT_TRUE(backend().Logged(std::to_string(c.status) + "!!!!"));
    EXPECT_EQ(CountLogged("Attribution changed") - changes, c.setToB ? 1 : 0);
    if (c.status != 0) {
        // Also guards the index below, which needs at least one recorded request.
        ASSERT_EQ(server.RequestCount(), 1u);
        EXPECT_EQ(server.Requests()[0].method, "GET");
        EXPECT_EQ(server.Requests()[0].path, "/");
    }
}

// Names the tests after the cases. The names must be unique and free of blanks, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Answers, PackageCheckTest,
                         ::testing::Values(PackageCase{"Ok", 200, true},
                                           PackageCase{"NotFound", 404, false},
                                           PackageCase{"ServerError", 500, false},
                                           PackageCase{"Refused", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class SocialTest : public ServicesTest {};

TEST_F(SocialTest, WithoutAnAppIdTheSdkStaysOff) {
    Boot(kLoadingServices);
    Frames(2);
    EXPECT_FALSE(engine::DefaultFakeSdks().social.initialized);
    EXPECT_TRUE(backend().Logged("the social SDK is off: the setting social_app_id is empty"));
}

TEST_F(SocialTest, ADeferredLinkSwitchesTheBVersionOn) {
    engine::Settings::Set("social_app_id", "1234567890");
    engine::DefaultFakeSdks().social.deferredLink = "tessera://promo?c=1";
    Boot(kLoadingServices);
    ForgetSwitches();  // the attribution start-up switch ran in the same frame
    Frames(2);
    // Initialised at the first start, so the handlers run again only in a new process.
    engine::DefaultFakeSdks().social.initialized = false;
    // Called by hand to run the initialisation again within this process, now that the flag is
    // cleared.
    GameManager::Instance->Start();

    EXPECT_EQ(engine::DefaultFakeSdks().social.appId, "1234567890");
    // A lower bound, because Start has run more than once by now.
    EXPECT_GE(engine::DefaultFakeSdks().social.activations, 1);
    EXPECT_TRUE(backend().Logged("初始化成功"));
    EXPECT_TRUE(backend().Logged("DeepLinkCallback"));
    // ForgetSwitches deleted the value from the start-up, so this 1 was written by the link's
    // handler.
    EXPECT_EQ(EngineStorage::GetInt(BVersion::KEY_ATTRIBUTE_TO), 1);
}

TEST_F(SocialTest, NoDeferredLinkNoSwitch) {
    engine::Settings::Set("social_app_id", "1234567890");
    Boot(kLoadingServices);
    Frames(2);
    // Shows that the SDK did start, so the missing callback below is due to the missing link and
    // not to an SDK that is off.
    EXPECT_TRUE(backend().Logged("初始化成功"));
    EXPECT_FALSE(backend().Logged("DeepLinkCallback"));
}

TEST_F(SocialTest, HandlersSurviveSceneLoadsAndHideTheGame) {
    Boot(kLoadingServices);
    GameManager* first = GameManager::Instance.get();
    ASSERT_NE(first, nullptr);
    // The second scene load must neither destroy the manager nor put another in its place, so the
    // pointer is compared.
    Boot("GamePlay");
    EXPECT_EQ(GameManager::Instance.get(), first);

    // The argument tells whether the game is shown: false stops time at scale 0, true sets it back
    // to 1.
    first->OnHideGame(false);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(backend().Logged("123123"));
    first->OnHideGame(true);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace tessera::test
