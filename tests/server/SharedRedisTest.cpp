// Three tessera-scores on one redis-server, as behind a load balancer: each answers from the
// same tables, a write through one is ranked by the others at once, and the rate limit counts
// across them. Also a Redis that answers but refuses writes.

#include <memory>

#include "tests/server/ScoreServerFixture.h"

namespace tessera::test {
namespace {

class SharedRedis : public ::testing::Test {
protected:
    void SetUp() override { redis_ = std::make_unique<RedisProcess>(dir_.path()); }

    void StartInstances(const std::string& rate) {
        instances_.clear();
        for (int i = 0; i < 3; ++i) {
            instances_.push_back(std::make_unique<ScoreServerProcess>(
                std::vector<std::string>{"--redis", redis_->Address(), "--rate", rate},
                dir_.File("server-" + std::to_string(i) + ".log")));
        }
    }

    RawAnswer Send(int instance, const ScoreQuery& query, const std::string& source = "127.0.0.1") {
        return RawGet(instances_[instance]->Port(), query.Target(), source);
    }

    nlohmann::json Submit(int instance, const std::string& device, int score) {
        const RawAnswer answer = Send(instance, ScoreQuery(device, score, device));
        EXPECT_EQ(answer.status, 200) << answer.body;
        return nlohmann::json::parse(answer.body, nullptr, false);
    }

    TempDir dir_;
    std::unique_ptr<RedisProcess> redis_;
    std::vector<std::unique_ptr<ScoreServerProcess>> instances_;
};

TEST_F(SharedRedis, AScoreSubmittedThroughOneIsRankedByTheOthers) {
    StartInstances("0");
    Submit(0, "ana", 100);
    EXPECT_EQ(Submit(1, "bo", 50)["current_position"], 2);
    EXPECT_EQ(Submit(2, "cy", 75)["current_position"], 2);
    // Bo overtakes both through the first instance; the other two rank him first at once.
    Submit(0, "bo", 500);
    for (int instance : {1, 2}) {
        SCOPED_TRACE(instance);
        const auto answer = Submit(instance, "ana", 0);
        EXPECT_EQ(answer["current_position"], 2);
        EXPECT_EQ(answer["around_player"][0]["player_name"], "bo");
        EXPECT_EQ(answer["around_player"][0]["score"], 500);
    }
}

TEST_F(SharedRedis, TheRateLimitCountsAcrossInstances) {
    StartInstances("3");
    for (int instance = 0; instance < 3; ++instance) {
        EXPECT_EQ(Send(instance, ScoreQuery("busy", 10 + instance), "127.0.0.2").status, 200);
    }
    // The device used its share through three servers: a fourth refuses it, from anywhere ...
    for (int instance = 0; instance < 3; ++instance) {
        const RawAnswer refused = Send(instance, ScoreQuery("busy", 900), "127.0.0.3");
        EXPECT_EQ(refused.status, 429);
        EXPECT_NE(refused.head.find("Retry-After: 60"), std::string::npos);
    }
    // ... and the address, which used its share, is refused for another device too.
    EXPECT_EQ(Send(1, ScoreQuery("calm", 5), "127.0.0.2").status, 429);
    // Refused requests took nothing: a fresh device from a fresh address is served, and sees
    // the best of "busy" as the last accepted score left it.
    const RawAnswer fresh = Send(2, ScoreQuery("calm", 5), "127.0.0.4");
    ASSERT_EQ(fresh.status, 200);
    EXPECT_EQ(nlohmann::json::parse(fresh.body)["pre_player"][0]["score"], 12);
}

TEST_F(SharedRedis, ARedisThatRefusesWritesIsReportedUnhealthyWithItsReason) {
    StartInstances("0");
    Submit(0, "ana", 100);
    ASSERT_EQ(redis_->Command("CONFIG SET maxmemory 1"), "+OK\r\n");
    const RawAnswer health = RawGet(instances_[0]->Port(), "/healthz");
    EXPECT_EQ(health.status, 503);
    const auto reason = nlohmann::json::parse(health.body, nullptr, false);
    ASSERT_TRUE(reason.is_object()) << health.body;
    EXPECT_EQ(reason["status"], "unavailable");
    EXPECT_NE(reason["reason"].get<std::string>().find("OOM"), std::string::npos) << health.body;
    EXPECT_EQ(Send(1, ScoreQuery("bo", 5)).status, 503);

    ASSERT_EQ(redis_->Command("CONFIG SET maxmemory 0"), "+OK\r\n");
    EXPECT_EQ(RawGet(instances_[0]->Port(), "/healthz").status, 200);
    EXPECT_EQ(Submit(1, "bo", 5)["current_position"], 2);
    const std::string log = ReadFile(dir_.File("server-0.log"));
    EXPECT_NE(log.find("503 GET address=127.0.0.1 target=\"/healthz\": store refuses writes: "
                       "redis: OOM"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace tessera::test
