/*
 * Drives the HTTP client against a local test server and checks what callbacks, the observer, the
 * server and the log each see. Get and PostForm only start a request; its callback runs later,
 * inside Http::Poll, which most tests call through PollHttpUntilIdle. The client is static and
 * shared by the tests, so the fixture installs an observer before each one and cancels leftovers
 * after it. A status of 0 with an error text means that no HTTP answer came, while an answer such
 * as 403 or 500 keeps its status and body and has no error.
 */
#include "engine/net/Http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/platform/Settings.h"
#include "tests/support/TestHttpServer.h"

using engine::Http;
using engine::HttpExchange;
using engine::HttpFields;
using engine::HttpResponse;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// What one request's callback saw.
struct Outcome {
    // Empty until the callback has run, so tests assert calls == 1 before they dereference it. The
    // counter also exposes a callback delivered twice.
    std::optional<HttpResponse> response;
    int calls = 0;

    // The callback holds a pointer to this Outcome, which must therefore neither move nor die
    // before the request has been delivered or cancelled.
    engine::HttpCallback Callback() {
        return [this](const HttpResponse& answer) {
            response = answer;
            ++calls;
        };
    }
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Http::SetObserver([this](const HttpExchange& exchange) { observed.push_back(exchange); });
    }
    // Outstanding requests go first, since their callbacks may point to locals of the finished
    // test. The observer captures the fixture and must be removed before the fixture is destroyed.
    // Clearing the settings keeps a short http_timeout_ms out of later tests.
    void TearDown() override {
        Http::CancelAll();
        Http::SetObserver({});
        engine::Settings::Clear();
    }

    TestHttpServer server;
    std::vector<HttpExchange> observed;
};

TEST_F(HttpTest, GetDeliversStatusAndBodyWithOkOnlyFor2xx) {
    struct Case {
        const char* path;
        int status;
        const char* body;
        bool ok;
    };
    const Case cases[] = {
        {"/ok", 200, "{\"score\":120}", true},
        {"/created", 201, "made", true},
        {"/forbidden", 403, "not registered", false},
        {"/broken", 500, "boom", false},
    };
    for (const Case& c : cases) {
        server.Reply(c.path, c.status, c.body);
    }
    server.Start();

    // Sized once and never grown, because each callback points into the vector and a reallocation
    // would leave it dangling. All four requests are outstanding together, so each answer must
    // also find its own callback.
    std::vector<Outcome> outcomes(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Http::Get(server.Url(cases[i].path), outcomes[i].Callback());
    }
    ASSERT_TRUE(PollHttpUntilIdle());

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        ASSERT_EQ(outcomes[i].calls, 1);
        EXPECT_EQ(outcomes[i].response->status, cases[i].status);
        EXPECT_EQ(outcomes[i].response->body, cases[i].body);
        EXPECT_THAT(outcomes[i].response->error, IsEmpty());
        EXPECT_EQ(outcomes[i].response->ok(), cases[i].ok);
    }
}

// Keys and values a naive encoder gets wrong: separators, spaces, plus, percent, JSON, UTF-8.
const HttpFields kAwkwardFields = {
    {"device_id", "a b&c=d"},
    {"data", "{\"level_type\":\"by_step\",\"score\":0,\"is_boss\":false}"},
    {"名字", "张三 ✓"},
    {"plus+key", "100% + 1"},
    {"empty", ""},
    {"k", "first"},
    {"k", "second"},
};

TEST_F(HttpTest, PostFormArrivesIntactAndInOrder) {
    server.Reply("/api/event/pass", 200, "done");
    server.Start();

    Outcome outcome;
    Http::PostForm(server.Url("/api/event/pass"), kAwkwardFields, outcome.Callback());
    ASSERT_TRUE(PollHttpUntilIdle());

    ASSERT_EQ(server.RequestCount(), 1u);
    RecordedRequest received = server.Requests()[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.contentType, "application/x-www-form-urlencoded");
    // The comparison covers order, the empty value and the key "k" sent twice, so the fields have
    // to stay an ordered list; a map would lose "first" or "second".
    EXPECT_EQ(received.form, kAwkwardFields);
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.response->body, "done");

    ASSERT_EQ(observed.size(), 1u);
    EXPECT_EQ(observed[0].method, "POST");
    EXPECT_EQ(observed[0].url, server.Url("/api/event/pass"));
    // The observer is given the encoded body exactly as the server received it, not the separate
    // fields.
    EXPECT_EQ(observed[0].requestBody, received.body);
    EXPECT_EQ(observed[0].response.status, 200);
    EXPECT_EQ(observed[0].response.body, "done");
}

// EncodeForm has one output for both uses: the text that serves as a POST body must decode to the
// same fields when it follows the "?" of a URL.
TEST_F(HttpTest, EncodedFormServesAsGetQuery) {
    server.Reply("/d2s/get_send_score", 200, "{}");
    server.Start();

    std::string url = server.Url("/d2s/get_send_score?" + Http::EncodeForm(kAwkwardFields));
    Outcome outcome;
    Http::Get(url, outcome.Callback());
    ASSERT_TRUE(PollHttpUntilIdle());

    ASSERT_EQ(server.RequestCount(), 1u);
    RecordedRequest received = server.Requests()[0];
    EXPECT_EQ(received.method, "GET");
    EXPECT_EQ(received.path, "/d2s/get_send_score");
    EXPECT_EQ(received.query, kAwkwardFields);
    EXPECT_THAT(received.body, IsEmpty());
    ASSERT_EQ(observed.size(), 1u);
    EXPECT_EQ(observed[0].method, "GET");
    EXPECT_EQ(observed[0].url, url);
    EXPECT_THAT(observed[0].requestBody, IsEmpty());
}

TEST_F(HttpTest, SilentPeerEndsInTimeoutWhilePollStaysResponsive) {
    struct Case {
        const char* name;
        const char* setting;  // http_timeout_ms
        // An empty value leaves the choice to the setting. In the second case 300 ms has to win
        // over 600000 ms, which is ten minutes.
        Http::Timeout override;
    };
    // The long setting would outlast the poll limit if the per-call override were ignored.
    const Case cases[] = {
        {"timeout from the setting", "300", std::nullopt},
        {"per-call timeout over the setting", "600000", 300ms},
    };
    server.Silence("/silent");
    server.Start();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings::Set("http_timeout_ms", c.setting);
        Outcome outcome;
        Http::Get(server.Url("/silent"), outcome.Callback(), c.override);

        auto longestPoll = 0ms;
        // Polls by hand instead of through PollHttpUntilIdle so that each Poll can be timed. After
        // 30 s the loop gives up, and the check on calls then fails instead of the test hanging.
        auto deadline = std::chrono::steady_clock::now() + 30s;
        while (outcome.calls == 0 && std::chrono::steady_clock::now() < deadline) {
            auto before = std::chrono::steady_clock::now();
            Http::Poll();
            auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - before);
            longestPoll = std::max(longestPoll, took);
            std::this_thread::sleep_for(2ms);
        }

        ASSERT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.response->status, 0);
        EXPECT_THAT(outcome.response->body, IsEmpty());
        EXPECT_THAT(outcome.response->error, HasSubstr("timed out"));
        EXPECT_FALSE(outcome.response->ok());
        // A Poll that waited on the peer would have taken the whole timeout.
        EXPECT_LT(longestPoll, 300ms);
    }
}

TEST_F(HttpTest, FailedTransfersReportStatusZeroAndAnErrorAndLogNoQuery) {
    std::string refusedUrl;
    {
        // The server lives only in this block. Its URL was valid a moment ago, but once the block
        // ends the port has no listener and a connection is refused.
        TestHttpServer gone;
        gone.Start();
        refusedUrl = gone.Url("/api/device");
    }
    const std::string urls[] = {
        refusedUrl,              // nobody listens any more
        "http://",               // no host
        "file:///etc/hostname",  // not a web URL
    };
    std::vector<std::string> logLines;
    auto previousSink =
        engine::Log::SetSink([&](const engine::LogLine& line) { logLines.push_back(line.text); });

    std::vector<Outcome> outcomes(std::size(urls));
    for (std::size_t i = 0; i < std::size(urls); ++i) {
        Http::Get(urls[i] + "?ime=device-secret", outcomes[i].Callback());
    }
    // The result is kept in a variable because a failing ASSERT returns at once. The sink refers
    // to the local logLines, so the previous sink must be back before any such return.
    bool idle = PollHttpUntilIdle();
    engine::Log::SetSink(previousSink);
    ASSERT_TRUE(idle);

    for (std::size_t i = 0; i < std::size(urls); ++i) {
        SCOPED_TRACE(urls[i]);
        ASSERT_EQ(outcomes[i].calls, 1);
        EXPECT_EQ(outcomes[i].response->status, 0);
        EXPECT_THAT(outcomes[i].response->error, Not(IsEmpty()));
        EXPECT_FALSE(outcomes[i].response->ok());
    }
    // Failed transfers reach the observer too, and each writes exactly one log line. That line may
    // name the failure but not the query, which can carry device identifiers.
    EXPECT_EQ(observed.size(), std::size(urls));
    ASSERT_EQ(logLines.size(), std::size(urls));
    for (const std::string& line : logLines) {
        EXPECT_THAT(line, HasSubstr("failed"));
        EXPECT_THAT(line, Not(HasSubstr("device-secret")));
    }
}

TEST_F(HttpTest, CallbacksRunOnlyInsidePoll) {
    server.Reply("/fast", 200, "quick");
    server.Start();

    bool insidePoll = false;
    int calls = 0;
    int callsOutsidePoll = 0;
    auto callback = [&](const HttpResponse&) {
        ++calls;
        callsOutsidePoll += insidePoll ? 0 : 1;
    };
    Http::Get(server.Url("/fast"), callback);
    // This URL is refused without any network traffic, so it is the likeliest to be answered
    // straight from Get. The count of 0 below shows that even such a failure waits for Poll.
    Http::Get("file:///etc/hostname", callback);
    EXPECT_EQ(calls, 0);

    while (Http::PendingCount() > 0) {
        insidePoll = true;
        Http::Poll();
        insidePoll = false;
        std::this_thread::sleep_for(1ms);
    }

    EXPECT_EQ(calls, 2);
    EXPECT_EQ(callsOutsidePoll, 0);
}

TEST_F(HttpTest, CallbackCanStartAnotherRequest) {
    server.Reply("/api/event/gamestart", 403, "unknown device");
    server.Reply("/api/device", 200, "registered");
    server.Start();

    Outcome registration;
    // The nested PostForm starts while Poll is still delivering the 403. Polling must go on for
    // the request added that way, or registration would never be answered. The Outcome is declared
    // outside the callback so that it outlives it.
    Http::PostForm(server.Url("/api/event/gamestart"), {{"device_id", "d1"}},
                   [&](const HttpResponse& answer) {
                       if (answer.status == 403) {
                           Http::PostForm(server.Url("/api/device"), {{"device_id", "d1"}},
                                          registration.Callback());
                       }
                   });
    ASSERT_TRUE(PollHttpUntilIdle());

    ASSERT_EQ(registration.calls, 1);
    EXPECT_EQ(registration.response->body, "registered");
    std::vector<std::string> paths;
    for (const RecordedRequest& request : server.Requests()) {
        paths.push_back(request.path);
    }
    EXPECT_THAT(paths, ElementsAre("/api/event/gamestart", "/api/device"));
}

TEST_F(HttpTest, CancelAllDropsOutstandingRequestsAndTheClientGoesOn) {
    server.Silence("/silent");
    server.Reply("/fast", 200, "quick");
    server.Start();

    Outcome silent1, silent2;
    Http::Get(server.Url("/silent"), silent1.Callback());
    Http::PostForm(server.Url("/silent"), {{"a", "b"}}, silent2.Callback());
    // Waits until both requests have arrived at the server, so CancelAll meets transfers that are
    // really under way and not ones that have yet to connect.
    while (server.RequestCount() < 2) {
        Http::Poll();
        std::this_thread::sleep_for(1ms);
    }
    Http::CancelAll();
    EXPECT_EQ(Http::PendingCount(), 0u);

    Outcome after;
    Http::Get(server.Url("/fast"), after.Callback());
    ASSERT_TRUE(PollHttpUntilIdle());

    EXPECT_EQ(silent1.calls + silent2.calls, 0);
    ASSERT_EQ(after.calls, 1);
    EXPECT_EQ(after.response->body, "quick");
    // Cancelled requests are dropped without a callback and without an observer entry, so the one
    // exchange seen is the later "/fast".
    ASSERT_EQ(observed.size(), 1u);
    EXPECT_EQ(observed[0].url, server.Url("/fast"));
}

// Both requests fail locally and may be ready for delivery in the same Poll. Whichever callback
// runs first cancels the other, so the count is 1 and not 2, and the test does not depend on which
// one it was.
TEST_F(HttpTest, CallbackThatCancelsAllStopsTheOtherDeliveries) {
    int calls = 0;
    auto cancelling = [&](const HttpResponse&) {
        ++calls;
        Http::CancelAll();
    };
    Http::Get("file:///etc/hostname", cancelling);
    Http::Get("file:///etc/hosts", cancelling);
    ASSERT_TRUE(PollHttpUntilIdle());

    EXPECT_EQ(calls, 1);
}

// The client loads libcurl at its first request: in a fresh process (a death-test child), so
// that no earlier test has loaded it.
TEST(HttpWithoutLibcurlTest, RequestsFailAtOnceSayingWhyAndSucceedOnceItLoads) {
    // In this style the child runs the test binary afresh instead of continuing from a fork, so it
    // starts without libcurl loaded. It must be set before EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Everything, the server included, is built inside the child, which reports back by its exit
    // code and one stderr line. The first Get uses a library name that cannot be loaded, and a
    // single Poll delivers status 0 with that name in the error. With the real name restored the
    // second Get succeeds, so a failed load is not remembered. The server must have counted one
    // request, as the offline one never left. With all three checks true the line reads "logged 1
    // offline 1 online 1" and the exit code is 0.
    EXPECT_EXIT(
        {
            TestHttpServer server;
            server.Reply("/api/device", 200, "{}");
            server.Start();
            std::vector<std::string> logLines;
            engine::Log::SetSink(
                [&](const engine::LogLine& line) { logLines.push_back(line.text); });
            engine::CurlSoname() = "libcurl-missing.so.4";
            Outcome offline;
            Http::Get(server.Url("/api/device"), offline.Callback());
            Http::Poll();
            engine::CurlSoname() = engine::CurlLibrary::kSoname;
            Outcome online;
            Http::Get(server.Url("/api/device"), online.Callback());
            const bool idle = PollHttpUntilIdle();
            engine::Log::SetSink({});
            const bool loggedWhy =
                !logLines.empty() &&
                logLines[0].find("cannot load libcurl-missing.so.4") != std::string::npos;
            const bool failedOffline =
                offline.calls == 1 && offline.response->status == 0 &&
                offline.response->error.find("libcurl-missing.so.4") != std::string::npos;
            const bool thenOnline =
                idle && online.calls == 1 && online.response->ok() && server.RequestCount() == 1;
            std::fprintf(stderr, "logged %d offline %d online %d\n", loggedWhy, failedOffline,
                         thenOnline);
            std::exit(loggedWhy && failedOffline && thenOnline ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "logged 1 offline 1 online 1");
}

}  // namespace
