// The score server keeps every acknowledged score: across a clean restart, and when it is
// killed in the middle of a burst of writes. Each test runs on SQLite and on Redis.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <thread>

#include "tests/server/ScoreServerFixture.h"

namespace tessera::test {
namespace {

class Durability : public ScoreServerTest {
protected:
    // Restarts the server, and Redis itself when it is the store.
    void RestartEverything(int signal) {
        server_->Stop(signal);
        if (redis_) {
            redis_->Stop(signal);
            redis_->Start();  // its port may have changed
        }
        StartServer();
    }
};

TEST_P(Durability, ARestartKeepsEveryScore) {
    for (int i = 0; i < 30; ++i) {
        Submit("dev-" + std::to_string(i), i * 7, "N" + std::to_string(i));
    }
    const int status = server_->Stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(Log().find("stopped; store closed"), std::string::npos);
    if (redis_) {
        redis_->Stop(SIGTERM);
        redis_->Start();
    }
    StartServer();
    for (int i = 0; i < 30; ++i) {
        const auto answer = Submit("dev-" + std::to_string(i), 0, "N" + std::to_string(i));
        EXPECT_EQ(answer["score"], i * 7);
        EXPECT_EQ(answer["current_position"], 30 - i);
    }
}

TEST_P(Durability, AKillDuringABurstLosesNoAcknowledgedScore) {
    constexpr int WRITERS = 8;
    std::vector<std::atomic<int>> acknowledged(WRITERS);
    std::atomic<bool> stop = false;
    std::vector<std::thread> writers;
    const int port = server_->Port();
    for (int w = 0; w < WRITERS; ++w) {
        writers.emplace_back([&, w] {
            for (int score = 1; !stop; ++score) {
                const RawAnswer answer =
                    RawGet(port, ScoreQuery("w" + std::to_string(w), score).Target());
                if (answer.status != 200) {
                    return;
                }
                acknowledged[w] = score;
            }
        });
    }
    // Let the burst run until every writer has been acknowledged a few times.
    for (int w = 0; w < WRITERS; ++w) {
        while (acknowledged[w] < 20) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    RestartEverything(SIGKILL);
    stop = true;
    for (auto& writer : writers) {
        writer.join();
    }
    for (int w = 0; w < WRITERS; ++w) {
        EXPECT_GE(Submit("w" + std::to_string(w), 0)["score"].get<int>(), acknowledged[w].load())
            << "writer " << w;
    }
}

TEST_P(Durability, SigtermFinishesRequestsInFlight) {
    std::atomic<int> served = 0, garbled = 0;
    std::atomic<bool> stop = false;
    std::vector<std::thread> clients;
    const int port = server_->Port();
    for (int c = 0; c < 4; ++c) {
        clients.emplace_back([&, c] {
            for (int score = 1; !stop; ++score) {
                const RawAnswer answer =
                    RawGet(port, ScoreQuery("c" + std::to_string(c), score).Target());
                const bool whole = answer.status == 200 &&
                                   nlohmann::json::parse(answer.body, nullptr, false).is_object();
                if (whole) {
                    ++served;
                } else if (answer.status != 0) {
                    ++garbled;  // an answer, but not a whole one
                }
            }
        });
    }
    while (served < 40) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int status = server_->Stop(SIGTERM);
    stop = true;
    for (auto& client : clients) {
        client.join();
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(garbled, 0);
}

// A file-size limit stands in for a full disk: writes past it fail as they would.
class FullDisk : public ScoreServerTest {
protected:
    static constexpr rlim_t ROOM = 256 * 1024;  // bytes a file of the store may hold

    // The server starts with the limit (it inherits it); this process keeps none.
    void SetUp() override {
        rlimit own{};
        getrlimit(RLIMIT_FSIZE, &own);
        rlimit tight = own;
        tight.rlim_cur = ROOM;
        setrlimit(RLIMIT_FSIZE, &tight);
        ScoreServerTest::SetUp();
        setrlimit(RLIMIT_FSIZE, &own);
    }
    void MakeRoom() {
        rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        rlimit hard{};
        getrlimit(RLIMIT_FSIZE, &hard);
        unlimited.rlim_max = hard.rlim_max;
        ASSERT_EQ(prlimit(server_->Pid(), RLIMIT_FSIZE, &unlimited, nullptr), 0);
    }
};

TEST_P(FullDisk, HealthCheckAndRequestsReportItUntilThereIsRoom) {
    EXPECT_EQ(Submit("kept", 777)["score"], 777);
    // New players until a write no longer fits; each is a new row, so the log only grows.
    int refused = 0;
    for (int i = 0; i < 20000 && refused == 0; ++i) {
        const RawAnswer answer = Send(ScoreQuery("filler-" + std::to_string(i), i, "Filler"));
        ASSERT_TRUE(answer.status == 200 || answer.status == 503) << answer.status;
        refused += answer.status == 503 ? 1 : 0;
    }
    ASSERT_EQ(refused, 1) << "the store never filled";
    const RawAnswer health = RawGet(server_->Port(), "/healthz");
    EXPECT_EQ(health.status, 503);
    EXPECT_NE(health.body.find(R"("reason":"sqlite write: )"), std::string::npos) << health.body;
    EXPECT_EQ(Send(ScoreQuery("late", 5)).status, 503);

    MakeRoom();
    EXPECT_EQ(RawGet(server_->Port(), "/healthz").status, 200);
    EXPECT_EQ(Submit("late", 5)["score"], 5);
    EXPECT_EQ(Submit("kept", 0)["score"], 777);
}

// The SQLite store is a file inside the server: only Redis can be lost while it runs.
using LostStore = ScoreServerTest;

TEST_P(LostStore, HealthCheckAndRequestsReportIt) {
    redis_->Stop(SIGTERM);
    EXPECT_EQ(RawGet(server_->Port(), "/healthz").status, 503);
    const RawAnswer refused = Send(ScoreQuery("dev", 5));
    EXPECT_EQ(refused.status, 503);
    redis_->Start();
    EXPECT_EQ(RawGet(server_->Port(), "/healthz").status, 200);
    EXPECT_EQ(Submit("dev", 5)["score"], 5);
}

INSTANTIATE_TEST_SUITE_P(Stores, Durability, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, LostStore, ::testing::Values(StoreKind::Redis), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, FullDisk, ::testing::Values(StoreKind::Sqlite), StoreName);

}  // namespace
}  // namespace tessera::test
