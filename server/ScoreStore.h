#pragma once
// Where the bests are kept. Two stores share this interface: SQLite, embedded, for one server
// instance, and Redis, shared by several instances behind a load balancer.
//
// Table order: higher score first; equal scores in descending byte order of the device id
// (Redis's own order for equal scores in a sorted set), so every store lists a table alike.

#include <boost/asio/any_io_executor.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Submission.h"

namespace scores {

struct Entry {
    std::string name;
    int32_t score = 0;
    int32_t avatar = 0;
    int32_t rank = 0;      // 1 + the number of players with a higher score: ties share a rank
    int32_t position = 0;  // 1-based place in table order: never shared
};

// A player's place after a submission.
struct Standing {
    int32_t score = 0;  // the held best: never lower than any score this device sent
    int32_t rank = 0;
    int32_t avatar = 0;
    std::vector<Entry>
        neighbours;              // up to `around` above and below, in table order, player excluded
    std::vector<Entry> leaders;  // the first `around` of the table
};

// A store that cannot do its work (disk full, Redis gone). The request fails; nothing is
// acknowledged that was not stored.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A synthetic player for load tests: "seed-<index>", a score spread over the whole range.
struct SeedPlayer {
    std::string device;
    std::string name;
    int32_t score;
};
SeedPlayer MakeSeedPlayer(int64_t index);

// How a submission ended.
struct SubmitOutcome {
    enum class Kind { Stored, RateLimited, Failed };
    Kind kind = Kind::Failed;
    Standing standing;    // when Stored
    std::string problem;  // when Failed: why, for the log
};
using SubmitDone = std::function<void(SubmitOutcome)>;
// Where a submission's answer is to be made: the caller's event loop.
using AnswerOn = boost::asio::any_io_executor;
// Empty when the store takes writes, else why it does not.
using HealthDone = std::function<void(std::optional<std::string> problem)>;

// Every call but Seed returns at once: the work runs on the store's own threads, and `done` is
// called once, so a server's I/O threads never wait on a disk or a network.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    // Raises the device's best to the submitted score when higher (never lowers it), keeps the
    // name and avatar sent, and answers with the player's standing. When `done` hears Stored,
    // the submission is stored: a crash of the server afterwards cannot lose it. A store that
    // counts the rate limit itself (CountsRateLimit) may answer RateLimited, for the device or
    // for `client`, the address it came from; it has then stored nothing. `done` runs on
    // `answerOn`, where the standing is read (the SQLite store's index is read there, beside
    // its writer, not by it).
    virtual void Submit(const Submission& submission, const std::string& client, AnswerOn answerOn,
                        SubmitDone done) = 0;
    // Whether the store takes a write now; for the health check. `done` runs on a store thread.
    virtual void CheckHealth(HealthDone done) = 0;
    // Adds `count` synthetic players to the table of `game` (same rules as Submit). Blocks;
    // only before serving.
    virtual void Seed(const std::string& game, int64_t count) = 0;
    // True when the store keeps the rate limit, shared by every server on it.
    virtual bool CountsRateLimit() const { return false; }
};

}  // namespace scores
