/*
 * Writes a set of entries as one checksummed file and reads it back in two stages. Open checks the
 * magic, header, key and sizes without touching payload bytes; Payload later reads one entry and
 * checks it. Payload offsets are not stored: Open adds up the lengths, so payloads must lie in
 * header order. Copies of a CacheFile share one Descriptor, which closes the file when the last of
 * them goes.
 */
#include "engine/storage/CacheFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "engine/storage/DurableFile.h"

namespace engine {

// The open file; reads at an offset, so that threads sharing it do not move each other's place.
class CacheFile::Descriptor {
public:
    // O_CLOEXEC keeps the descriptor from leaking into programs started with exec. Opening may
    // fail, so ok() has to be asked before reading.
    explicit Descriptor(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor number twice, perhaps after it had been given to
    // another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool ok() const { return fd_ >= 0; }
    std::uint64_t Size() const {
        // A failed fstat counts as an empty file, which makes Open see any header as cut short.
        struct stat info {};
        return ::fstat(fd_, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    }
    // Exactly `bytes.size()` bytes from `offset`, or false.
    bool Read(std::uint64_t offset, std::string& bytes) const {
        // pread may return fewer bytes than asked for, so the loop goes on from where it stopped.
        // A result of 0 means the file ended early and a negative one an error; both fail the
        // read.
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done,
                                        static_cast<off_t>(offset + done));
            if (got <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_;
};

namespace {

// Layout: magic, then a header of little-endian fields (key, entry count, and per entry its
// meta, payload length and payload checksum), the header's own checksum, then the payloads in
// order.
constexpr std::string_view kMagic = "TSRCACHE2\n";
// Limits for the reader, 65536 entries and 1048576 bytes per text field, tested before a count or
// length from the file is acted on.
constexpr std::uint64_t kMaxEntries = 1 << 16;
constexpr std::uint64_t kMaxFieldBytes = 1 << 20;

// FNV-1a, 64 bits, over 8-byte words (the tail byte by byte): enough to notice a damaged file
// (not an attacker), and quick over megabytes of pixels. Each step is one-to-one, so any one
// damaged word changes the result.
std::uint64_t Checksum(std::string_view bytes) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::size_t i = 0;
    // Multiplying by an odd number modulo 2^64 can be undone, as can the xor, which is what makes
    // each step one-to-one. For 20 bytes this loop takes two words and the next one the last four
    // bytes.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // memcpy because the bytes need not be aligned for a 64-bit read. The word is in the
        // machine's own byte order, unlike the header fields.
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * kPrime;
    }
    for (; i < bytes.size(); ++i) {
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * kPrime;
    }
    return hash;
}

// Lowest byte first, whatever the machine: 258 becomes the bytes 2, 1 and six zeros.
// Fields::Number reverses this, so the two must change together.
void PutNumber(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i)));
    }
}

// The length in front lets the text hold any bytes, zeros included.
void PutText(std::string& out, std::string_view text) {
    PutNumber(out, text.size());
    out += text;
}

// Reads fields from the front of a header; any read past its end fails the whole reader.
class Fields {
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    explicit Fields(std::string_view bytes) : rest_(bytes) {}
    bool ok() const { return ok_; }
    std::uint64_t Number() {
        // A failure is never cleared, so callers can read several fields in a row and ask ok()
        // once before using them.
        if (rest_.size() < 8) {
            ok_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            // Through unsigned char first: where char is signed, a byte of 0xFF would otherwise
            // widen to all ones and spoil the higher bytes.
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(rest_[i])) << (8 * i);
        }
        rest_.remove_prefix(8);
        return value;
    }
    std::string Text() {
        const std::uint64_t length = Number();
        // The length comes from the file, so it is compared with what is left before a string of
        // that size is made.
        if (!ok_ || length > kMaxFieldBytes || length > rest_.size()) {
            ok_ = false;
            return {};
        }
        std::string text(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return text;
    }

private:
    std::string_view rest_;
    bool ok_ = true;
};

}  // namespace

// Builds the whole file in memory, so it briefly needs room for all payloads a second time.
// Returns nothing on success.
std::optional<std::string> WriteCacheFile(const std::string& path, std::string_view key,
                                          const std::vector<CacheEntry>& entries) {
    std::string header;
    PutText(header, key);
    PutNumber(header, entries.size());
    for (const CacheEntry& entry : entries) {
        PutText(header, entry.meta);
        PutNumber(header, entry.payload.size());
        // Kept in the header, so that the header's checksum covers the payload checksums as well.
        PutNumber(header, Checksum(entry.payload));
    }
    std::string file(kMagic);
    PutNumber(file, header.size());
    file += header;
    PutNumber(file, Checksum(header));
    for (const CacheEntry& entry : entries) {
        file += entry.payload;
    }
    if (auto error = DurableFile::ReplaceWhole(path, file)) {
        return error->message;
    }
    return std::nullopt;
}

std::optional<CacheFile> CacheFile::Open(const std::string& path, std::string_view key,
                                         std::string& why) {
    auto descriptor = std::make_shared<const Descriptor>(path);
    if (!descriptor->ok()) {
        why = "no cache yet";
        return std::nullopt;
    }
    std::string start(kMagic.size() + 8, '\0');
    if (!descriptor->Read(0, start) || std::string_view(start).substr(0, kMagic.size()) != kMagic) {
        why = "not a cache file";
        return std::nullopt;
    }
    // Tells how much to read next. No checksum covers this number itself, hence the comparison
    // with the file size.
    const std::uint64_t headerBytes =
        Fields(std::string_view(start).substr(kMagic.size())).Number();
    const std::uint64_t fileBytes = descriptor->Size();
    // Keeps a damaged length from asking for a huge string, and from wrapping around when 8 is
    // added below.
    if (headerBytes > fileBytes) {
        why = "damaged (header cut short)";
        return std::nullopt;
    }
    std::string header(headerBytes + 8, '\0');
    if (!descriptor->Read(start.size(), header) ||
        Fields(std::string_view(header).substr(headerBytes)).Number() !=
            Checksum(std::string_view(header).substr(0, headerBytes))) {
        why = "damaged (header checksum)";
        return std::nullopt;
    }
    Fields fields(std::string_view(header).substr(0, headerBytes));
    // A failed Text gives an empty string, so ok() is what tells a broken field from a key that
    // differs.
    if (fields.Text() != key) {
        why = fields.ok() ? "stale (made by other generators)" : "damaged (no key)";
        return std::nullopt;
    }
    const std::uint64_t count = fields.Number();
    if (!fields.ok() || count > kMaxEntries) {
        why = "damaged (entry count)";
        return std::nullopt;
    }
    CacheFile file;
    file.file_ = std::move(descriptor);
    // Payloads start right after the header's checksum. The magic is 10 bytes and the length 8, so
    // a header of 100 bytes puts the first payload at 18 + 108 = 126.
    std::uint64_t offset = start.size() + header.size();
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry;
        entry.meta = fields.Text();
        entry.length = fields.Number();
        entry.checksum = fields.Number();
        entry.offset = offset;
        // `offset` never passes the file's end, so the subtraction cannot wrap, whereas offset +
        // length could with a huge length.
        if (!fields.ok() || entry.length > fileBytes - offset) {
            why = "damaged (entry " + std::to_string(i) + ")";
            return std::nullopt;
        }
        offset += entry.length;
        file.entries_.push_back(std::move(entry));
    }
    // Also refuses a file with extra bytes after the last payload.
    if (offset != fileBytes) {
        why = "damaged (size)";
        return std::nullopt;
    }
    return file;
}

// A bad index throws here, through at(). Nothing in the object changes, so concurrent calls need
// no lock.
std::optional<std::string> CacheFile::Payload(std::size_t index, std::string& why) const {
    const Entry& entry = entries_.at(index);
    std::string payload(entry.length, '\0');
    if (!file_->Read(entry.offset, payload)) {
        why = "cannot read entry " + std::to_string(index);
        return std::nullopt;
    }
    if (Checksum(payload) != entry.checksum) {
        why = "damaged (entry " + std::to_string(index) + " checksum)";
        return std::nullopt;
    }
    return payload;
}

}  // namespace engine
