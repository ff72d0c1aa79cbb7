#pragma once
// The shared store: Redis, for several server instances behind a load balancer. Per game, a
// sorted set of bests by device id and a hash of "avatar|name" by device id. A submission is
// one script call: take from the rate-limit buckets, raise (greater only), then read rank,
// neighbours and leaders, atomically and in one round trip. Every value travels as a separate
// argument, never inside command text. Nothing is cached here: every answer is Redis's own, so
// no instance can answer with a rank another instance's write has made stale.
//
// The calls run on a pool of threads, each with its own connection, so the HTTP threads never
// wait on Redis.

#include <hiredis/hiredis.h>

#include <boost/asio/thread_pool.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/ScoreStore.h"

namespace scores {

class RedisStore final : public ScoreStore {
public:
    // Connects once to check the address; throws StoreError when Redis does not answer.
    // `ratePerMinute` per device id and per client address, counted in Redis (0: no limit).
    RedisStore(std::string host, int port, int connections, int ratePerMinute);
    ~RedisStore() override;  // answers what is queued

    void Submit(const Submission& submission, const std::string& client, AnswerOn answerOn,
                SubmitDone done) override;
    void CheckHealth(HealthDone done) override;
    void Seed(const std::string& game, int64_t count) override;
    bool CountsRateLimit() const override { return ratePerMinute_ > 0; }

private:
    struct ReplyFree {
        void operator()(redisReply* reply) const { freeReplyObject(reply); }
    };
    using Reply = std::unique_ptr<redisReply, ReplyFree>;
    struct ContextFree {
        void operator()(redisContext* context) const { redisFree(context); }
    };
    using Context = std::unique_ptr<redisContext, ContextFree>;

    // A connection borrowed from the pool for one call; a broken one is dropped, not returned.
    class Lease {
    public:
        explicit Lease(RedisStore& store);
        ~Lease();
        Reply Call(const std::vector<std::string>& arguments);
        void Append(const std::vector<std::string>& arguments);
        Reply Read();

    private:
        RedisStore& store_;
        Context context_;
    };

    Context Connect();
    Reply RunScript(Lease& lease, const std::vector<std::string>& arguments);
    SubmitOutcome SubmitNow(const Submission& submission, const std::string& client);
    std::optional<std::string> Probe();

    std::string host_;
    int port_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<Context> idle_;
    int unleased_;  // connections that may still be opened
    std::string scriptSha_;
    int ratePerMinute_;
    boost::asio::thread_pool calls_;  // last: its threads stop before the rest goes
};

// The keys of one game's table, and of the rate-limit buckets.
std::string ScoresKey(const std::string& game);
std::string PlayersKey(const std::string& game);
std::string DeviceRateKey(const std::string& device);
std::string AddressRateKey(const std::string& address);

}  // namespace scores
