#pragma once
// The shared store: Redis, for several server instances behind a load balancer. Per game, a
// sorted set of bests by device id and a hash of "avatar|name" by device id. A submission is
// one script call: raise (greater only), then read rank, neighbours and leaders, atomically
// and in one round trip. Every value travels as a separate argument, never inside command text.

#include <hiredis/hiredis.h>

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
    RedisStore(std::string host, int port, int connections);
    ~RedisStore() override;

    Standing Submit(const Submission& submission) override;
    bool Healthy() override;
    void Seed(const std::string& game, int64_t count) override;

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

    std::string host_;
    int port_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<Context> idle_;
    int unleased_;  // connections that may still be opened
    std::string scriptSha_;
};

// The keys of one game's table.
std::string ScoresKey(const std::string& game);
std::string PlayersKey(const std::string& game);

}  // namespace scores
