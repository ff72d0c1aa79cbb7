// Misbehaving peers for every service at once: refused connections, a server that never
// answers, one that answers a byte a second, a 5 MB answer and malformed status lines. The
// frames stay short while each fault lasts, and nothing but log lines comes of it.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "engine/platform/Settings.h"
#include "engine/storage/EngineStorage.h"
#include "scenes/Assets.h"
#include "scenes/ServicesObjects.h"
#include "services/BVersion.h"
#include "services/Net_CGame.h"
#include "services/ServiceLog.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/FaultyHttpPeer.h"

namespace tessera::test {
namespace {

using Clock = std::chrono::steady_clock;
using Behaviour = FaultyHttpPeer::Behaviour;

constexpr auto kFrameBudget = std::chrono::milliseconds(20);
// A frame that waited is blocked only past this: far below the shortest stall looked for (a
// trickled byte, 1 s), far above what a loaded machine's scheduling adds to a frame that waited
// briefly on a lock.
constexpr auto kBlockedWall = std::chrono::milliseconds(250);
constexpr const char* kTimeoutMs = "1500";  // keeps the slow faults short
constexpr const char* kAdId = "38400000-8cf0-11bd-b23e-10b96e40000d";

// What one frame cost: wall time, the thread's own CPU time, and whether it waited (a voluntary
// context switch). On a busy machine a frame can take long in wall time because other
// processes ran, or wait briefly on a lock the test's own peer threads hold (thread stacks,
// memory maps). So a frame is over budget when it used more than the budget itself, or when it
// waited and lost more than kBlockedWall: a call blocked on one of these peers would hold the
// frame for a whole timeout (1.5 s here) or a trickled byte (1 s), far beyond either.
struct FrameCost {
    Clock::duration wall{};
    std::chrono::microseconds cpu{};
    long waits = 0;

    bool OverBudget() const { return cpu > kFrameBudget || (waits > 0 && wall > kBlockedWall); }
    std::string Describe() const {
        return std::to_string(std::chrono::duration<double, std::milli>(wall).count()) +
               " ms wall, " + std::to_string(cpu.count() / 1000.0) + " ms CPU, " +
               std::to_string(waits) + " waits";
    }
};

std::chrono::microseconds CpuTime(const rusage& usage) {
    return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

template <class Run>
FrameCost MeasureFrame(Run run) {
    rusage before{};
    rusage after{};
    getrusage(RUSAGE_THREAD, &before);
    const auto start = Clock::now();
    run();
    FrameCost cost;
    cost.wall = Clock::now() - start;
    getrusage(RUSAGE_THREAD, &after);
    cost.cpu = CpuTime(after) - CpuTime(before);
    cost.waits = after.ru_nvcsw - before.ru_nvcsw;
    return cost;
}

struct Fault {
    const char* name;
    bool refused;  // nothing listens
    Behaviour behaviour;
    std::string raw;
};

class NetworkFaultsTest : public ServicesTest, public ::testing::WithParamInterface<Fault> {
protected:
    void SetUp() override {
        // Every service at once, without the rest of the game: the frames measure what the
        // network costs them (the game's own saves write durably and are measured elsewhere).
        engine::Engine::Get().RegisterScene("Everything", [] {
            GenerateAssetsOnce();
            AddGamePlayServices();
            AddLoadingServices();
        });
        const Fault& fault = GetParam();
        if (!fault.refused) {
            peer = std::make_unique<FaultyHttpPeer>(fault.behaviour, fault.raw);
        }
        const std::string base = fault.refused ? FaultyHttpPeer::RefusedUrl("") : peer->Url("");
        std::vector<std::string> servers;
        for (int k = 1; k <= 5; ++k) {
            servers.push_back(base + "/s" + std::to_string(k));
        }
        engine::Settings::SetList("event_servers", servers);
        engine::Settings::Set("event_server_new", base + "/new/");
        engine::Settings::Set("attribution_check", "true");
        engine::Settings::Set("attribution_server", base);
        engine::Settings::Set("package_check", "true");
        engine::Settings::Set("package_check_server", base + "/");
        engine::Settings::Set("http_timeout_ms", kTimeoutMs);
        engine::Settings::Set("http_connect_timeout_ms", kTimeoutMs);
        backend().platform().SetAdvertisingIdentifier(kAdId);
    }

    std::unique_ptr<FaultyHttpPeer> peer;
};

TEST_P(NetworkFaultsTest, FramesStayShortAndOnlyLogLinesResult) {
    Boot("Everything");
    Frames(5);  // the scene's first frames build the board; requests start from here on

    int frames = 0;
    int overBudget = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        const FrameCost cost = MeasureFrame([this] { Frames(1); });
        if (cost.OverBudget()) {
            ++overBudget;
            ADD_FAILURE() << "frame " << frames << ": " << cost.Describe();
        }
        ++frames;
        const bool allAnswered = CountLogged("Code: ") >= 6 && backend().Logged("!!!!") &&
                                 backend().Logged("attribution query: status");
        if (allAnswered && engine::Http::PendingCount() == 0 && frames > 30) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Frames(2);  // the last answers reach their routines

    EXPECT_EQ(engine::Http::PendingCount(), 0u) << "the HTTP limits settle every request";
    EXPECT_EQ(overBudget, 0) << "of " << frames << " frames";
    // Every sender logged its outcome; nothing switched.
    EXPECT_GE(CountLogged("Code: "), 6);
    EXPECT_TRUE(backend().Logged("attribution query: status"));
    EXPECT_TRUE(backend().Logged("!!!!"));
    EXPECT_EQ(CountLogged("Attribution changed"), 1);  // the start-up switch only
    EXPECT_TRUE(backend().Logged("0!!!!")) << "no answer, so status 0";
    EXPECT_TRUE(Net_CGame::instance) << "the services run on";
    for (const auto& line : backend().logLines()) {
        EXPECT_LE(line.text.size(), services::kLoggedBodyLimit + 200) << "a log line too long";
        EXPECT_EQ(line.text.find(kAdId), std::string::npos) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NetworkFaultsTest,
    ::testing::Values(Fault{"Refused", true, Behaviour::Raw, ""},
                      Fault{"NeverAnswers", false, Behaviour::NeverAnswers, ""},
                      Fault{"SlowTrickle", false, Behaviour::Trickle, ""},
                      Fault{"FiveMegabyteBody", false, Behaviour::HugeBody, ""},
                      Fault{"StatusNotANumber", false, Behaviour::Raw, "HTTP/1.1 abc OK\r\n\r\n"},
                      Fault{"NotHttpAtAll", false, Behaviour::Raw,
                            "garbage\r\nmore garbage\r\n\r\n"},
                      Fault{"StatusOutOfRange", false, Behaviour::Raw,
                            "HTTP/1.1 99999999999 Huge\r\nContent-Length: 0\r\n\r\n"},
                      Fault{"ClosedWithoutAnswer", false, Behaviour::Raw, ""},
                      Fault{"BodyCutShort", false, Behaviour::Raw,
                            "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::test
