#pragma once
// A cache file filled while the program runs: a fixed number of entries (one per recipe of
// something made on demand), each with a description and a payload that is empty until made.
// Payloads are read from the file when it was written for the same key and count; what is made
// meanwhile is kept (Put) and written later, off the frame, with the file's own payloads, as a
// whole new file (CacheFile, DurableFile: a kill at any moment leaves the old file or the new
// one). A damaged file or entry is never used: the thing is made again. A shelf on an empty path
// keeps what is put in memory only: it reads and writes no file. Read, Put, PutCount and
// StoreHere may be called from any thread; StoreSoon and Store from the main thread only (they
// log).

#include <chrono>
#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/CacheFile.h"

namespace engine {

class CacheShelf {
public:
    // Log lines say "<area>: <name> <path>: ..." ("art", "sprite cache").
    CacheShelf(std::string path, std::string key, std::string area, std::string name);
    ~CacheShelf();  // waits for a write in progress, then writes what is left (no logging)
    CacheShelf(const CacheShelf&) = delete;
    CacheShelf& operator=(const CacheShelf&) = delete;

    // The file, when it is there, made for the key and holds `count` entries; else nothing
    // and `why`. The shelf then serves its entries.
    std::shared_ptr<const CacheFile> Open(std::size_t count, std::string& why);
    // No usable file: entries of these descriptions, none made; written with the first Put.
    void Start(std::vector<std::string> metas);

    // Entry `index`'s payload: put, or read from the file; nothing when it is in neither or
    // damaged (the damage is logged later and the entry left out of the next write).
    std::optional<std::string> Read(std::size_t index);
    // Whether Read(index) would find a payload, without reading it.
    bool Has(std::size_t index) const;
    // Entry `index`, made now, for the next write.
    void Put(std::size_t index, std::string meta, std::string payload);
    int PutCount() const;

    // Starts a write on a worker thread when something was put since the last one, no write
    // runs and the last one started a while ago. Logs what went wrong since the last call.
    void StoreSoon();
    // Waits for a write in progress and writes what is still missing, now.
    void Store();
    // Writes what is still missing on the calling thread (a worker that just made a batch);
    // what goes wrong is logged by the next StoreSoon or Store.
    void StoreHere();

private:
    struct Slot {
        std::string meta;
        bool inFile = false;  // the current file holds its payload
        std::optional<std::string> pending;
    };
    void Write();  // any thread, one at a time
    void LogNotes();

    const std::string path_, key_, area_, name_;
    std::mutex writeMutex_;                  // held through a write: one file replaced at a time
    mutable std::mutex mutex_;               // guards what follows
    std::shared_ptr<const CacheFile> file_;  // shared with reads under way
    std::vector<Slot> slots_;
    std::vector<std::string> notes_;  // problems found off the main thread, logged by StoreSoon
    bool dirty_ = false;
    int put_ = 0;
    std::future<void> writing_;  // main thread only, as is what follows
    std::optional<std::chrono::steady_clock::time_point> lastWrite_;
};

}  // namespace engine
