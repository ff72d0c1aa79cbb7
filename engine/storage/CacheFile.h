#pragma once
// A file of entries rebuilt from something else (generated pictures, synthesised sounds),
// valid for one key only: a hash of what made it. Each entry has a small description, read
// with the file's header, and a payload read on demand. The header and each payload carry a
// checksum, so a damaged file is noticed, never trusted. Written with DurableFile, so a crash
// leaves the old file or the new one. An opened file (and its copies) keeps reading the file it
// opened, also after a new one replaced it, and may be read from several threads at once.
//
//   WriteCacheFile(path, key, {{"name", bytes}, ...});
//   std::string why;
//   if (auto file = CacheFile::Open(path, key, why)) { file->Meta(0); file->Payload(0); }

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CacheEntry {
    std::string meta;     // read with the header: names, sizes
    std::string payload;  // read when asked for
};

// A payload of plain values (pixels, samples) as they lie in memory: caches are this machine's.
template <class T>
std::string PayloadOf(const std::vector<T>& values) {
    std::string bytes(values.size() * sizeof(T), '\0');
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// The values of a payload made by PayloadOf (a partial value at the end is dropped).
template <class T>
std::vector<T> ValuesOf(const std::string& payload) {
    std::vector<T> values(payload.size() / sizeof(T));
    std::memcpy(values.data(), payload.data(), values.size() * sizeof(T));
    return values;
}

// Replaces the file at `path` with `entries` under `key`; the reason on failure.
std::optional<std::string> WriteCacheFile(const std::string& path, std::string_view key,
                                          const std::vector<CacheEntry>& entries);

class CacheFile {
public:
    // The file's header when it is there, whole and made for `key`; else nothing, and `why`
    // says what was wrong (missing, stale, damaged).
    static std::optional<CacheFile> Open(const std::string& path, std::string_view key,
                                         std::string& why);

    std::size_t size() const { return entries_.size(); }
    const std::string& Meta(std::size_t index) const { return entries_[index].meta; }
    std::uint64_t PayloadBytes(std::size_t index) const { return entries_[index].length; }
    // Entry `index`'s payload, read from the file now; nothing (and `why`) when the file can no
    // longer be read or the payload does not match its checksum.
    std::optional<std::string> Payload(std::size_t index, std::string& why) const;

private:
    struct Entry {
        std::string meta;
        std::uint64_t offset = 0, length = 0, checksum = 0;
    };
    class Descriptor;
    std::shared_ptr<const Descriptor> file_;
    std::vector<Entry> entries_;
};

}  // namespace engine
