#pragma once
// The embedded store: one SQLite file in WAL mode, written through prepared statements only,
// with an in-memory rank index per game beside the table. One writer at a time.

#include <sqlite3.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "server/RankIndex.h"
#include "server/ScoreStore.h"

namespace scores {

class SqliteStore final : public ScoreStore {
public:
    // Opens (or creates) the file and loads every table into its index. Throws StoreError.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;  // checkpoints the WAL and closes the file
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    Standing Submit(const Submission& submission) override;
    bool Healthy() override;
    void Seed(const std::string& game, int64_t count) override;

private:
    void Execute(const char* sql);
    void Store(const std::string& game, const std::string& device, const std::string& name,
               int32_t score, int32_t avatar);
    void LoadIndexes();
    [[noreturn]] void Fail(const char* what);
    // Copies the log into the file once a second on its own connection, so the sync a
    // checkpoint needs never holds up a submission.
    void Checkpoint(std::string path);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, RankIndex> indexes_;  // by game
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace scores
