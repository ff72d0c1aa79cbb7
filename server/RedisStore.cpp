/*
 * Keeps each game's table in Redis and answers a submission from the reply to one Lua script.
 * Submit queues the work on the pool; there SubmitNow leases a connection, RunScript calls the
 * script by its hash, and the nested array that comes back becomes a Standing before the outcome
 * is posted to the caller's executor. Idle connections and the count that may still be opened
 * share one mutex. A StoreError raised during a submission or a probe ends as a value in SubmitNow
 * or Probe, while the constructor and Seed let it reach their caller.
 */
#include "server/RedisStore.h"

#include <sys/time.h>

#include <algorithm>
#include <charconv>

#include <boost/asio/post.hpp>

namespace scores {

namespace {

// KEYS: sorted set, hash, the device's and the address's rate buckets.
// ARGV: device, score, avatar, name, around, requests a minute (0: no limit).
// Answers {best, rank, avatar, neighbours, leaders}, each row {"avatar|name", score, rank,
// position}; or {-1} when a bucket is empty, with nothing stored and nothing taken.
constexpr const char* SUBMIT_SCRIPT = R"lua(
local scores, players = KEYS[1], KEYS[2]
local device, around = ARGV[1], tonumber(ARGV[5])
local perMinute = tonumber(ARGV[6])
if perMinute > 0 then
  -- Token buckets as the single-instance limiter keeps them: a burst of perMinute, then one
  -- every 60/perMinute s. A bucket left alone for a minute is full: its key expires.
  local clock = redis.call('TIME')
  local now = tonumber(clock[1]) * 1000 + math.floor(tonumber(clock[2]) / 1000)
  local function level(key)
    local held = redis.call('HMGET', key, 'tokens', 'at')
    if not held[1] then return perMinute end
    return math.min(perMinute, tonumber(held[1]) + (now - tonumber(held[2])) * perMinute / 60000)
  end
  local own, address = level(KEYS[3]), level(KEYS[4])
  if own < 1 or address < 1 then return {-1} end
  for key, tokens in pairs({[KEYS[3]] = own, [KEYS[4]] = address}) do
    redis.call('HSET', key, 'tokens', tostring(tokens - 1), 'at', tostring(now))
    redis.call('PEXPIRE', key, 60000)
  end
end
redis.call('ZADD', scores, 'GT', ARGV[2], device)
redis.call('HSET', players, device, ARGV[3] .. '|' .. ARGV[4])
local index = redis.call('ZREVRANK', scores, device)
local first = math.max(0, index - around)
-- The player's neighbourhood, the player among it, and the leaders: from the neighbourhood
-- when it starts at the top, else read apart. Flat lists of member, score.
local near = redis.call('ZREVRANGE', scores, first, index + around, 'WITHSCORES')
local top = {}
if first == 0 then
  for i = 1, math.min(#near, 2 * around) do top[i] = near[i] end
elseif around > 0 then
  top = redis.call('ZREVRANGE', scores, 0, around - 1, 'WITHSCORES')
end
local members = {}
for i = 1, #near, 2 do members[#members + 1] = near[i] end
for i = 1, #top, 2 do members[#members + 1] = top[i] end
local shown = redis.call('HMGET', players, unpack(members))
-- Walking in table order, a row scoring less than the one before is ranked by its place; a tie
-- keeps the rank before. Only a walk's first row needs its rank looked up (ZCOUNT), and none
-- at the top of the table. Answers the rows, `skip` left out, and the rank at `skip`.
local function rows(flat, from, firstRank, shownFrom, skip)
  local out, skipped = {}, nil
  local current, previous = firstRank, flat[2]
  for i = 1, #flat, 2 do
    local at = from + (i - 1) / 2
    if flat[i + 1] ~= previous then
      current, previous = at + 1, flat[i + 1]
    end
    if at == skip then
      skipped = current
    else
      out[#out + 1] = {shown[shownFrom + (i + 1) / 2] or '0|', tonumber(flat[i + 1]), current,
                       at + 1}
    end
  end
  return out, skipped
end
local firstRank = 1
if first > 0 then
  firstRank = redis.call('ZCOUNT', scores, '(' .. near[2], '+inf') + 1
end
local neighbours, rank = rows(near, first, firstRank, 0, index)
local leaders = rows(top, 0, 1, #near / 2, -1)
return {tonumber(near[2 * (index - first) + 2]), rank, tonumber(ARGV[3]), neighbours, leaders}
)lua";

// Five seconds and no microseconds. It bounds connecting and, separately, later reads and writes,
// so a silent Redis cannot hold a pool thread forever.
constexpr timeval TIMEOUT{5, 0};

// The reply carries 64 bits and is narrowed here, so scores, ranks and places are expected to fit
// an int32_t.
int32_t IntegerOf(const redisReply* reply) {
    if (reply->type != REDIS_REPLY_INTEGER) {
        throw StoreError("redis: unexpected answer to the score script");
    }
    return static_cast<int32_t>(reply->integer);
}

// Reads one row of the script: {"3|Ann", 900, 2, 4} gives avatar 3, name Ann, score 900, rank 2,
// position 4. The element count is tested before element[0] is touched.
Entry EntryOf(const redisReply* row) {
    if (row->type != REDIS_REPLY_ARRAY || row->elements != 4 ||
        row->element[0]->type != REDIS_REPLY_STRING) {
        throw StoreError("redis: unexpected row from the score script");
    }
    const std::string shown(row->element[0]->str, row->element[0]->len);
    const auto bar = shown.find('|');
    Entry entry;
    // Without a bar, find gives npos and min clips it to the end of the text. If no digits lead
    // the text, from_chars leaves the avatar at its default 0.
    std::from_chars(shown.data(), shown.data() + std::min(bar, shown.size()), entry.avatar);
    // Only the first bar separates, so a name may hold bars itself: "3|a|b" gives the name "a|b".
    entry.name = bar == std::string::npos ? "" : shown.substr(bar + 1);
    entry.score = IntegerOf(row->element[1]);
    entry.rank = IntegerOf(row->element[2]);
    entry.position = IntegerOf(row->element[3]);
    return entry;
}

// An empty Lua table arrives as an array of no elements and gives an empty vector, as both lists
// do when `around` is 0.
std::vector<Entry> EntriesOf(const redisReply* rows) {
    if (rows->type != REDIS_REPLY_ARRAY) {
        throw StoreError("redis: unexpected rows from the score script");
    }
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < rows->elements; ++i) {
        entries.push_back(EntryOf(rows->element[i]));
    }
    return entries;
}

}  // namespace

std::string ScoresKey(const std::string& game) {
    return "tessera:scores:" + game;
}

std::string PlayersKey(const std::string& game) {
    return "tessera:players:" + game;
}

// Devices and addresses have prefixes of their own, so a device id spelled like an address still
// gets a separate bucket.
std::string DeviceRateKey(const std::string& device) {
    return "tessera:rate:ime:" + device;
}

std::string AddressRateKey(const std::string& address) {
    return "tessera:rate:address:" + address;
}

// Zero or fewer connections count as one. The pool has as many threads as there are connections
// and each job holds one lease, so jobs alone never wait for a connection.
RedisStore::RedisStore(std::string host, int port, int connections, int ratePerMinute)
    : host_(std::move(host)),
      port_(port),
      unleased_(std::max(1, connections)),
      ratePerMinute_(ratePerMinute),
      calls_(static_cast<std::size_t>(std::max(1, connections))) {
    Lease lease(*this);
    Reply loaded = lease.Call({"SCRIPT", "LOAD", SUBMIT_SCRIPT});
    if (loaded->type != REDIS_REPLY_STRING) {
        throw StoreError("redis: cannot load the score script");
    }
    // SCRIPT LOAD answers with the script's SHA-1. It is written before any job is queued and only
    // read afterwards, so the pool's threads share it without a lock.
    scriptSha_.assign(loaded->str, loaded->len);
}

RedisStore::~RedisStore() {
    // Lets queued jobs finish while the members they use still exist. The pool's own destructor
    // would stop it first, and jobs not yet started would never call `done`.
    calls_.join();
}

RedisStore::Context RedisStore::Connect() {
    Context context(redisConnectWithTimeout(host_.c_str(), port_, TIMEOUT));
    if (!context || context->err) {
        throw StoreError("redis " + host_ + ":" + std::to_string(port_) + ": " +
                         (context ? context->errstr : "out of memory"));
    }
    // The timeout given at connect covers only connecting; without this call a command could block
    // without limit.
    redisSetTimeout(context.get(), TIMEOUT);
    return context;
}

// Takes an idle connection first, opens a new one if the limit allows, and otherwise waits for a
// lease to end. Idle connections, live leases and `unleased_` together add up to the configured
// number.
RedisStore::Lease::Lease(RedisStore& store) : store_(store) {
    std::unique_lock lock(store.mutex_);
    store.returned_.wait(lock, [&] { return !store.idle_.empty() || store.unleased_ > 0; });
    if (!store.idle_.empty()) {
        context_ = std::move(store.idle_.back());
        store.idle_.pop_back();
        return;
    }
    // The slot is taken before the mutex is released, so two threads cannot both open the last
    // connection. Connecting then happens unlocked, and others can go on borrowing and returning.
    --store.unleased_;
    lock.unlock();
    try {
        context_ = store.Connect();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the slot is given back here and a
        // waiter is woken to try for itself.
        std::lock_guard relock(store.mutex_);
        ++store.unleased_;
        store.returned_.notify_one();
        throw;
    }
}

RedisStore::Lease::~Lease() {
    std::lock_guard lock(store_.mutex_);
    // hiredis sets `err` on a network or protocol failure, not when Redis answers a command with
    // an error, so a refused command keeps its connection. A broken one frees its slot, and the
    // context member closes it afterwards.
    if (context_ && context_->err == 0) {
        store_.idle_.push_back(std::move(context_));
    } else {
        ++store_.unleased_;
    }
    store_.returned_.notify_one();
}

// Only adds the command to the connection's output buffer; Read sends it. Explicit lengths let a
// value hold spaces or zero bytes and still stay one argument.
void RedisStore::Lease::Append(const std::vector<std::string>& arguments) {
    std::vector<const char*> values;
    std::vector<size_t> lengths;
    for (const auto& argument : arguments) {
        values.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    if (redisAppendCommandArgv(context_.get(), static_cast<int>(values.size()), values.data(),
                               lengths.data()) != REDIS_OK) {
        throw StoreError(std::string("redis: ") + context_->errstr);
    }
}

// Flushes what Append buffered, then blocks for the next reply; replies come in the order of the
// commands. A failure here leaves `err` set, so the lease will drop the connection.
RedisStore::Reply RedisStore::Lease::Read() {
    void* raw = nullptr;
    if (redisGetReply(context_.get(), &raw) != REDIS_OK || raw == nullptr) {
        throw StoreError(std::string("redis: ") + context_->errstr);
    }
    return Reply(static_cast<redisReply*>(raw));
}

RedisStore::Reply RedisStore::Lease::Call(const std::vector<std::string>& arguments) {
    Append(arguments);
    return Read();
}

// `arguments` starts with the number of keys, then the keys, then the values. An error reply is
// thrown, so the caller sees only replies of other types.
RedisStore::Reply RedisStore::RunScript(Lease& lease, const std::vector<std::string>& arguments) {
    std::vector<std::string> call = {"EVALSHA", scriptSha_};
    call.insert(call.end(), arguments.begin(), arguments.end());
    Reply reply = lease.Call(call);
    if (reply->type == REDIS_REPLY_ERROR && std::string_view(reply->str).starts_with("NOSCRIPT")) {
        // Redis restarted and forgot its scripts: send the text once; it caches it again.
        call[0] = "EVAL";
        // EVAL takes the script where EVALSHA takes the hash, so the rest of the call stands as
        // built. NOSCRIPT means nothing ran, so the second call cannot spend the rate limit twice.
        call[1] = SUBMIT_SCRIPT;
        reply = lease.Call(call);
    }
    if (reply->type == REDIS_REPLY_ERROR) {
        throw StoreError("redis: " + std::string(reply->str, reply->len));
    }
    return reply;
}

void RedisStore::Submit(const Submission& submission, const std::string& client, AnswerOn answerOn,
                        SubmitDone done) {
    // The job outlives this call, so it holds copies of the submission and the client, not
    // references.
    boost::asio::post(calls_, [this, submission, client, answerOn = std::move(answerOn),
                               done = std::move(done)]() mutable {
        // SubmitNow runs while the inner handler's captures are being built, that is, on the pool
        // thread. Only the finished outcome and `done` travel to `answerOn`.
        boost::asio::post(
            answerOn, [outcome = SubmitNow(submission, client), done = std::move(done)]() mutable {
                done(std::move(outcome));
            });
    });
}

SubmitOutcome RedisStore::SubmitNow(const Submission& submission, const std::string& client) {
    try {
        Lease lease(*this);
        // "4" tells Redis that the next four arguments are KEYS; the others become ARGV[1] to
        // ARGV[6] in the order the script reads them.
        Reply reply =
            RunScript(lease, {"4", ScoresKey(submission.game), PlayersKey(submission.game),
                              DeviceRateKey(submission.device), AddressRateKey(client),
                              submission.device, std::to_string(submission.score),
                              std::to_string(submission.avatar), submission.name,
                              std::to_string(submission.around), std::to_string(ratePerMinute_)});
        // Tested before the five-element check, which would otherwise report a rate-limited
        // request as a failed store.
        if (reply->type == REDIS_REPLY_ARRAY && reply->elements == 1 &&
            IntegerOf(reply->element[0]) == -1) {
            return {SubmitOutcome::Kind::RateLimited, {}, {}};
        }
        if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 5) {
            throw StoreError("redis: unexpected answer to the score script");
        }
        return {SubmitOutcome::Kind::Stored,
                Standing{IntegerOf(reply->element[0]), IntegerOf(reply->element[1]),
                         IntegerOf(reply->element[2]), EntriesOf(reply->element[3]),
                         EntriesOf(reply->element[4])},
                {}};
    } catch (const StoreError& error) {
        return {SubmitOutcome::Kind::Failed, {}, error.what()};
    }
}

void RedisStore::CheckHealth(HealthDone done) {
    // Here `done` runs on the pool thread itself; no executor is involved.
    boost::asio::post(calls_, [this, done = std::move(done)] { done(Probe()); });
}

std::optional<std::string> RedisStore::Probe() {
    // A write, not a PING: Redis may answer and still refuse writes (out of memory, a failed
    // save, a read-only replica).
    try {
        Lease lease(*this);
        // The key expires after 60000 ms, so probing leaves nothing lasting behind.
        Reply reply = lease.Call({"SET", "tessera:health", "1", "PX", "60000"});
        // A successful SET answers with a status; a refusal arrives as an error reply, whose text
        // becomes the problem.
        if (reply->type == REDIS_REPLY_STATUS) {
            return std::nullopt;
        }
        return "redis: " + (reply->type == REDIS_REPLY_ERROR ? std::string(reply->str, reply->len)
                                                             : "unexpected answer to SET");
    } catch (const StoreError& error) {
        return std::string(error.what());
    }
}

// Works on the caller's thread with one lease throughout. A count of 2500 goes out in batches of
// 1000, 1000 and 500; zero or less sends nothing.
void RedisStore::Seed(const std::string& game, int64_t count) {
    constexpr int64_t BATCH = 1000;
    Lease lease(*this);
    for (int64_t start = 0; start < count; start += BATCH) {
        std::vector<std::string> zadd = {"ZADD", ScoresKey(game), "GT"};
        std::vector<std::string> hset = {"HSET", PlayersKey(game)};
        for (int64_t i = start; i < std::min(count, start + BATCH); ++i) {
            const SeedPlayer player = MakeSeedPlayer(i);
            // ZADD wants the score before the member. The hash value takes the "avatar|name" form
            // the script writes, with avatar 0.
            zadd.insert(zadd.end(), {std::to_string(player.score), player.device});
            hset.insert(hset.end(), {player.device, "0|" + player.name});
        }
        // Both commands are buffered before the first reply is read, so a batch costs one round
        // trip instead of two.
        lease.Append(zadd);
        lease.Append(hset);
        for (int i = 0; i < 2; ++i) {
            if (lease.Read()->type == REDIS_REPLY_ERROR) {
                throw StoreError("redis: seeding failed");
            }
        }
    }
}

}  // namespace scores
