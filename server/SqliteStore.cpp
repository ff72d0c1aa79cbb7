/*
 * Queues submissions for one writer thread, which commits them to the SQLite file in batches and
 * then updates the in-memory indexes that ranks are read from. Answers are posted to the caller's
 * executor, where the standing is read under a shared lock. One mutex guards the waiting work,
 * another the indexes, a third the checkpointer's stop flag. The main connection and its
 * statements are opened without SQLite's own locking, so while serving only the writer thread may
 * use them; the checkpointer opens its own connection.
 */
#include "server/SqliteStore.h"

#include <algorithm>
#include <chrono>

#include <boost/asio/post.hpp>

namespace scores {

namespace {

// The greater-only rule is applied again in SQL, so the file alone stays right even if two
// writers ever shared it.
constexpr const char* UPSERT =
    "INSERT INTO players(game, device, name, avatar, score) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(game, device) DO UPDATE SET name = excluded.name, avatar = excluded.avatar, "
    "score = max(score, excluded.score)";
// The row with id 1 is overwritten each time, so the table never holds more than this one probe
// row.
constexpr const char* PROBE =
    "INSERT INTO health_probe(id, checked) VALUES(1, ?1) "
    "ON CONFLICT(id) DO UPDATE SET checked = excluded.checked";

// A batch waits for no one: it holds whatever queued while the last commit ran, up to this.
constexpr std::size_t MAX_BATCH = 1024;

// A player's row but for its key, (game, device), which the batch's map holds.
struct Row {
    std::string name;
    int32_t score;
    int32_t avatar;
};

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed; it is null only when memory ran out, and closing null does nothing.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError("cannot open " + path + ": " + reason);
    }
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    try {
        // WAL with synchronous=NORMAL: a commit is in the log before it is acknowledged, so a
        // crash of the process loses nothing; only a power cut may drop the latest commits.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        Execute("PRAGMA wal_autocheckpoint=0");  // the checkpointer thread does it
        // Room for a million players' pages in memory (used only as the table grows).
        Execute("PRAGMA cache_size=-262144");
        // WITHOUT ROWID stores the rows in the primary key's own tree, so an upsert by game and
        // device needs one search, not two.
        Execute(
            "CREATE TABLE IF NOT EXISTS players(game TEXT NOT NULL, device TEXT NOT NULL, "
            "name TEXT NOT NULL, avatar INTEGER NOT NULL, score INTEGER NOT NULL, "
            "PRIMARY KEY(game, device)) WITHOUT ROWID");
        Execute(
            "CREATE TABLE IF NOT EXISTS health_probe(id INTEGER PRIMARY KEY, checked INTEGER "
            "NOT NULL)");
        // Statements are prepared after the tables exist, since SQLite resolves table names while
        // preparing.
        upsert_ = Prepare(UPSERT);
        probe_ = Prepare(PROBE);
        // Runs before either thread starts, so the indexes need no lock yet.
        LoadIndexes();
        checkpointer_ = std::thread(&SqliteStore::Checkpoint, this, path);
        writer_ = std::thread(&SqliteStore::Write, this);
    } catch (...) {
        // The destructor does not run for a constructor that throws. Statements go first, because
        // sqlite3_close refuses while one is still open.
        sqlite3_finalize(upsert_);
        sqlite3_finalize(probe_);
        sqlite3_close(db_);
        throw;
    }
}

// The order matters: the writer drains its queue and stops, then the checkpointer stops and closes
// its connection, and only then does this thread use the main connection.
SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(queueMutex_);
        // Set under the mutex, so the writer cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    queued_.notify_all();
    writer_.join();
    {
        std::lock_guard lock(checkpointMutex_);
        checkpointStopping_ = true;
    }
    checkpointWake_.notify_all();
    checkpointer_.join();
    sqlite3_finalize(upsert_);
    sqlite3_finalize(probe_);
    // Copies the rest of the log into the database file and cuts the log to zero length.
    sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

// Takes the path by value because the thread outlives the constructor's argument.
void SqliteStore::Checkpoint(std::string path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
        std::unique_lock lock(checkpointMutex_);
        // wait_for returns false when a second passes without a stop, which starts a checkpoint,
        // and true once stopping, which ends the loop.
        while (!checkpointWake_.wait_for(lock, std::chrono::seconds(1),
                                         [&] { return checkpointStopping_; })) {
            // The copying runs unlocked, so the destructor can set the stop flag without waiting
            // for the disk.
            lock.unlock();
            // Passive: copies what it can without waiting for, or blocking, the writer.
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }
    sqlite3_close(db);
}

// Never returns. The message belongs to the connection's latest failure, so call this before using
// the connection for anything else.
void SqliteStore::Fail(const char* what) {
    throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
}

void SqliteStore::Execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(sql);
    }
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        Fail("prepare");
    }
    return statement;
}

void SqliteStore::LoadIndexes() {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT game, device, name, avatar, score FROM players", -1, &rows,
                           nullptr) != SQLITE_OK) {
        Fail("prepare");
    }
    // The byte count keeps any zero bytes inside a text. The columns are NOT NULL, so no SQL null
    // turns up here.
    const auto text = [&](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, column)),
                           sqlite3_column_bytes(rows, column));
    };
    int step;
    while ((step = sqlite3_step(rows)) == SQLITE_ROW) {
        // The first row of a game creates its index.
        indexes_[text(0)].Put(text(1), text(2), sqlite3_column_int(rows, 4),
                              sqlite3_column_int(rows, 3));
    }
    // Finalized before the error test, so a throw leaves no open statement to keep the connection
    // from closing.
    sqlite3_finalize(rows);
    if (step != SQLITE_DONE) {
        Fail("load");
    }
}

void SqliteStore::Store(const std::string& game, const std::string& device, const std::string& name,
                        int32_t score, int32_t avatar) {
    sqlite3_reset(upsert_);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the strings must live until
    // the step below. Each call binds all five values again, so no pointer from an earlier call is
    // read.
    sqlite3_bind_text(upsert_, 1, game.data(), static_cast<int>(game.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, device.data(), static_cast<int>(device.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 3, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    // The numbers follow the SQL, where avatar is ?4 and score ?5, not the order of this method's
    // parameters.
    sqlite3_bind_int(upsert_, 4, avatar);
    sqlite3_bind_int(upsert_, 5, score);
    const int step = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (step != SQLITE_DONE) {
        Fail("write");
    }
}

// The client address goes unused, as this store leaves the rate limit to the service.
void SqliteStore::Submit(const Submission& submission, const std::string&, AnswerOn answerOn,
                         SubmitDone done) {
    {
        std::lock_guard lock(queueMutex_);
        submissions_.push_back({submission, std::move(answerOn), std::move(done)});
    }
    queued_.notify_one();
}

void SqliteStore::CheckHealth(HealthDone done) {
    {
        std::lock_guard lock(queueMutex_);
        healthChecks_.push_back(std::move(done));
    }
    queued_.notify_one();
}

// The writer thread's loop: take what is queued, commit it, answer the health checks, wait again.
// The slow work runs without the queue's lock, so new submissions gather meanwhile and form the
// next batch.
void SqliteStore::Write() {
    std::vector<Waiting> batch;
    std::vector<HealthDone> checks;
    for (;;) {
        {
            std::unique_lock lock(queueMutex_);
            queued_.wait(
                lock, [&] { return stopping_ || !submissions_.empty() || !healthChecks_.empty(); });
            // Waking with both queues empty can only mean stopping, so work queued before the stop
            // is still answered.
            if (submissions_.empty() && healthChecks_.empty()) {
                return;  // stopping, and nothing is left to answer
            }
            // With 1500 waiting, this round takes 1024 and the next takes the other 476 without
            // sleeping, since the queue is not empty.
            const std::size_t taken = std::min(submissions_.size(), MAX_BATCH);
            batch.assign(std::make_move_iterator(submissions_.begin()),
                         std::make_move_iterator(submissions_.begin() + taken));
            submissions_.erase(submissions_.begin(), submissions_.begin() + taken);
            checks.swap(healthChecks_);
        }
        if (!batch.empty()) {
            Commit(batch);
        }
        if (!checks.empty()) {
            // One write answers all checks taken in this round. They are called on this thread, so
            // a slow one holds up the next batch.
            const auto problem = Probe();
            for (auto& check : checks) {
                check(problem);
            }
        }
        batch.clear();
        // Needed for the swap above: callbacks left here would go back into the queue and be
        // called again.
        checks.clear();
    }
}

void SqliteStore::Commit(std::vector<Waiting>& batch) {
    // The rows this batch changes, each once, with the greater-only rule applied in order.
    // Only this thread changes the index, so it reads it here without the lock.
    std::map<std::pair<std::string, std::string>, Row> changed;
    // Stands in for a game without a table, so none is created before its first row is committed.
    static const RankIndex EMPTY;
    for (const auto& waiting : batch) {
        const Submission& submission = waiting.submission;
        const auto key = std::make_pair(submission.game, submission.device);
        auto pending = changed.find(key);
        const auto held = indexes_.find(submission.game);
        const RankIndex& index = held == indexes_.end() ? EMPTY : held->second;
        // An earlier row in this batch outranks the index. With 500 held and 700 then 600 sent,
        // the first gives 700 and the second keeps it, so one row with 700 is written. BestOf's -1
        // lets a first score of 0 count.
        const int32_t best = std::max(
            pending != changed.end() ? pending->second.score : index.BestOf(submission.device),
            submission.score);
        const bool unchanged =
            pending != changed.end()
                ? pending->second.score == best && pending->second.name == submission.name &&
                      pending->second.avatar == submission.avatar
                : index.Holds(submission.device, submission.name, best, submission.avatar);
        if (!unchanged) {
            changed[key] = Row{submission.name, best, submission.avatar};
        }
    }
    // A batch that changes nothing skips the disk and is still answered as Stored, because its
    // rows were committed earlier.
    if (!changed.empty()) {
        try {
            Execute("BEGIN");
            for (const auto& [key, row] : changed) {
                const auto& [game, device] = key;
                Store(game, device, row.name, row.score, row.avatar);
            }
            Execute("COMMIT");
        } catch (const StoreError& error) {
            // The result is ignored: if BEGIN itself failed there is no transaction to undo.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            // The whole batch fails together, even submissions that changed nothing. The indexes
            // are untouched, so they still match the file.
            for (auto& waiting : batch) {
                boost::asio::post(waiting.answerOn, [done = std::move(waiting.done),
                                                     problem = std::string(error.what())] {
                    done({SubmitOutcome::Kind::Failed, {}, problem});
                });
            }
            return;
        }
        // Taken only after COMMIT, so no reader sees a rank from a score that is not stored. It is
        // released before the answers are posted.
        std::unique_lock lock(indexMutex_);
        for (const auto& [key, row] : changed) {
            const auto& [game, device] = key;
            indexes_[game].Put(device, row.name, row.score, row.avatar);
        }
    }
    for (auto& waiting : batch) {
        // The handler reads the indexes through `this`, so the store must outlive the handlers it
        // posts. The standing is taken when the handler runs and may already reflect later
        // batches.
        boost::asio::post(waiting.answerOn, [this, submission = std::move(waiting.submission),
                                             done = std::move(waiting.done)] {
            Standing standing;
            {
                // Shared, so several loops can read at once, and released before `done`, so
                // building a reply does not hold up the writer.
                std::shared_lock lock(indexMutex_);
                standing =
                    indexes_.at(submission.game).StandingOf(submission.device, submission.around);
            }
            done({SubmitOutcome::Kind::Stored, std::move(standing), {}});
        });
    }
}

// Runs on the writer thread between batches, outside any transaction, so the step commits by
// itself and tests a real write.
std::optional<std::string> SqliteStore::Probe() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    sqlite3_reset(probe_);
    sqlite3_bind_int64(probe_, 1, std::chrono::duration_cast<std::chrono::seconds>(now).count());
    const int step = sqlite3_step(probe_);
    sqlite3_reset(probe_);
    if (step != SQLITE_DONE) {
        return std::string("sqlite write: ") + sqlite3_errmsg(db_);
    }
    return std::nullopt;
}

void SqliteStore::Seed(const std::string& game, int64_t count) {
    // Before serving: the writer thread has nothing to do yet, so the index is ours.
    std::lock_guard lock(queueMutex_);
    std::unique_lock indexLock(indexMutex_);
    RankIndex& index = indexes_[game];
    // One transaction for all rows; otherwise each Store would be a commit of its own.
    Execute("BEGIN");
    try {
        for (int64_t i = 0; i < count; ++i) {
            const SeedPlayer player = MakeSeedPlayer(i);
            // A device without a row gives -1, so its seed score stands; seeding again leaves the
            // bests as they are.
            const int32_t best = std::max(index.BestOf(player.device), player.score);
            Store(game, player.device, player.name, best, 0);
            index.Put(player.device, player.name, best, 0);
        }
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace scores
