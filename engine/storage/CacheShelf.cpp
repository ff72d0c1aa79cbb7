/*
 * Tracks each entry's payload in one of two places, memory (pending) or the open file, and merges
 * both into a new file when written. Open or Start must size the slots before Read, Has or Put,
 * whose index check throws otherwise. Put marks the shelf dirty, and a write clears that mark,
 * gathers the payloads, replaces the file and switches later reads to it. mutex_ covers only short
 * memory steps, never file reading or writing, so other threads keep going during a write.
 */
#include "engine/storage/CacheShelf.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace engine {

namespace {

// Each write replaces the whole file: what is made in a burst (a new screen) goes into one.
constexpr std::chrono::seconds kBetweenWrites{1};

}  // namespace

CacheShelf::CacheShelf(std::string path, std::string key, std::string area, std::string name)
    : path_(std::move(path)),
      key_(std::move(key)),
      area_(std::move(area)),
      name_(std::move(name)) {}

CacheShelf::~CacheShelf() {
    // The worker's task uses this object, so it has to end before the members go. wait() leaves an
    // exception from the task in the future, where get() would throw it out of the destructor.
    if (writing_.valid()) {
        writing_.wait();
    }
    Write();
}

std::shared_ptr<const CacheFile> CacheShelf::Open(std::size_t count, std::string& why) {
    if (path_.empty()) {
        why = "kept in memory only";
        return nullptr;
    }
    auto opened = CacheFile::Open(path_, key_, why);
    if (!opened) {
        return nullptr;
    }
    auto file = std::make_shared<const CacheFile>(std::move(*opened));
    // Entries are found by position, so a file of 12 entries cannot serve a caller that counts 10.
    if (file->size() != count) {
        why = "damaged (entry count)";
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    slots_.clear();
    for (std::size_t i = 0; i < file->size(); ++i) {
        // A payload of zero bytes means the entry was described but not made yet.
        slots_.push_back({file->Meta(i), file->PayloadBytes(i) != 0, std::nullopt});
    }
    file_ = file;
    return file;
}

void CacheShelf::Start(std::vector<std::string> metas) {
    std::lock_guard lock(mutex_);
    file_.reset();
    slots_.clear();
    for (std::string& meta : metas) {
        slots_.push_back({std::move(meta), false, std::nullopt});
    }
}

std::optional<std::string> CacheShelf::Read(std::size_t index) {
    std::shared_ptr<const CacheFile> file;
    {
        std::lock_guard lock(mutex_);
        // The pending payload comes first because it is newer than the file's. at() throws on a
        // bad index, which lets the later accesses use [].
        if (slots_.at(index).pending) {
            return slots_[index].pending;
        }
        if (slots_[index].inFile) {
            file = file_;  // shares the open file: a write meanwhile does not move it
        }
    }
    if (!file) {
        return std::nullopt;
    }
    std::string why;
    auto payload = file->Payload(index, why);
    if (!payload) {
        std::lock_guard lock(mutex_);
        slots_[index].inFile = false;
        // Queued instead of logged, since Read may run on any thread and logging belongs to the
        // main one.
        notes_.push_back(area_ + ": " + name_ + " " + path_ + ": " + why + "; making it again");
    }
    return payload;
}

bool CacheShelf::Has(std::size_t index) const {
    std::lock_guard lock(mutex_);
    return slots_.at(index).pending || slots_[index].inFile;
}

void CacheShelf::Put(std::size_t index, std::string meta, std::string payload) {
    std::lock_guard lock(mutex_);
    slots_.at(index).meta = std::move(meta);
    slots_[index].pending = std::move(payload);
    dirty_ = true;
    ++put_;
}

int CacheShelf::PutCount() const {
    std::lock_guard lock(mutex_);
    return put_;
}

void CacheShelf::Write() {
    if (path_.empty()) {
        return;
    }
    // Taken before mutex_, never after it. A caller that waited here finds dirty_ cleared if the
    // earlier write took everything, and returns without writing again.
    std::lock_guard writing(writeMutex_);
    std::shared_ptr<const CacheFile> old;
    std::vector<CacheEntry> entries;
    std::vector<bool> fromFile, fromPending;
    {
        std::lock_guard lock(mutex_);
        if (!dirty_) {
            return;
        }
        // Cleared in the same locked step as the copy, so a Put during the write sets it again and
        // is not missed.
        dirty_ = false;
        old = file_;
        for (const Slot& slot : slots_) {
            entries.push_back({slot.meta, slot.pending.value_or("")});
            fromPending.push_back(slot.pending.has_value());
            fromFile.push_back(!slot.pending && slot.inFile);
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string why;
        if (fromFile[i]) {  // a damaged entry is left out: made again when needed
            entries[i].payload = old->Payload(i, why).value_or("");
        }
    }
    const auto failure = WriteCacheFile(path_, key_, entries);
    std::string why;
    // Reopening checks that the new file can be read before any pending payload is let go.
    auto fresh = failure ? std::nullopt : CacheFile::Open(path_, key_, why);
    std::lock_guard lock(mutex_);
    if (!fresh) {
        notes_.push_back(area_ + ": cannot write the " + name_ + " " + path_ + ": " +
                         (failure ? *failure : why));
        return;  // what was made stays pending for the next write
    }
    file_ = std::make_shared<const CacheFile>(std::move(*fresh));
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // What was put while this write ran was not in it.
        if (fromPending[i] && slots_[i].pending && *slots_[i].pending == entries[i].payload) {
            // If "A" was copied and "B" put meanwhile, the values differ and "B" stays pending,
            // while the file holds "A".
            slots_[i].pending.reset();
        }
        slots_[i].inFile = !entries[i].payload.empty();
    }
}

void CacheShelf::StoreSoon() {
    LogNotes();
    if (path_.empty()) {
        return;
    }
    if (writing_.valid()) {
        if (writing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return;
        }
        // Also empties the future, so the next call does not find it valid.
        writing_.get();
    }
    const auto now = std::chrono::steady_clock::now();
    // Measured from the start of the last write begun here: after one at 10.0 s, a call at 10.4 s
    // returns and one at 11.0 s may write.
    if (lastWrite_ && now - *lastWrite_ < kBetweenWrites) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (!dirty_) {
            return;
        }
    }
    lastWrite_ = now;
    writing_ = RunAsync([this] { Write(); });
}

void CacheShelf::Store() {
    if (writing_.valid()) {
        writing_.get();
    }
    Write();
    LogNotes();
}

void CacheShelf::StoreHere() {
    Write();
}

void CacheShelf::LogNotes() {
    std::vector<std::string> notes;
    {
        std::lock_guard lock(mutex_);
        notes.swap(notes_);
    }
    for (const std::string& note : notes) {
        Log::Warning(note);
    }
}

}  // namespace engine
