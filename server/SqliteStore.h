#pragma once
// The embedded store: one SQLite file in WAL mode, written through prepared statements only,
// with an in-memory rank index per game beside the table, answering every read.
//
// One writer thread does the writing. It takes every submission waiting, writes them in one
// transaction (a group commit: one commit however many players wait), brings the index in step
// and only then lets each be answered, so the cost of a commit is shared and no answer precedes
// its write. The standings are read from the index on the callers' loops, beside the writer.

#include <sqlite3.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/RankIndex.h"
#include "server/ScoreStore.h"

namespace scores {

class SqliteStore final : public ScoreStore {
public:
    // Opens (or creates) the file and loads every table into its index. Throws StoreError.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;  // answers what is queued, checkpoints the WAL and closes the file
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void Submit(const Submission& submission, const std::string& client, AnswerOn answerOn,
                SubmitDone done) override;
    void CheckHealth(HealthDone done) override;
    void Seed(const std::string& game, int64_t count) override;

private:
    struct Waiting {
        Submission submission;
        AnswerOn answerOn;
        SubmitDone done;
    };

    void Execute(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    void Store(const std::string& game, const std::string& device, const std::string& name,
               int32_t score, int32_t avatar);
    void LoadIndexes();
    [[noreturn]] void Fail(const char* what);
    // The writer thread: batches until stopped and nothing is left.
    void Write();
    void Commit(std::vector<Waiting>& batch);
    // A small committed write: what a submission needs, without touching a player.
    std::optional<std::string> Probe();
    // Copies the log into the file once a second on its own connection, so the sync a
    // checkpoint needs never holds up a submission.
    void Checkpoint(std::string path);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* probe_ = nullptr;
    // By game. Changed only by the writer, under the lock held exclusively; read under it
    // shared.
    std::map<std::string, RankIndex> indexes_;
    std::shared_mutex indexMutex_;

    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::vector<Waiting> submissions_;
    std::vector<HealthDone> healthChecks_;
    bool stopping_ = false;
    std::thread writer_;

    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool checkpointStopping_ = false;
    std::thread checkpointer_;
};

}  // namespace scores
