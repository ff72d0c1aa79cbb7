/*
 * Keeps drawn text pictures in a cache file between runs. Read checks the heads of all entries and
 * maps keys to entry numbers, while pixels are loaded only when Find asks for them. Add encodes
 * new pictures into memory; Store merges them with the caller's and the file's, writes a new file
 * and calls Read again. Entry 0 is the font's line height, so pictures start at entry 1. due_
 * records that something changed, and without it Store writes nothing.
 */
#include "engine/backends/sdl/TextPictureCache.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Bounds what a head can claim: at most 16384 x 16384 x 4 bytes, which is 2^30 and fits any size_t
// of 32 bits or more.
constexpr int kMaxSide = 16384;
constexpr std::uint32_t kRgb = 0x00FFFFFF;
constexpr std::int32_t kAlphaOnly = 1;  // bytes a pixel: a white text keeps its alpha alone
constexpr std::int32_t kArgb = 4;
const std::string kFontEntry = "font";

struct PictureHead {
    std::int32_t width, height, bytesPerPixel;
};

// The key also names the layout of the records, which is this machine's.
std::string FileKey(const std::string& fontKey) {
    // The head's size (12 bytes) is in the key, so adding a field turns older files away. A change
    // of meaning that keeps the size needs a new "text-v1".
    return "text-v1/" + std::to_string(sizeof(PictureHead)) + "/" + fontKey;
}

// Copies the object's raw memory, so Head must be trivially copyable: no strings or pointers.
template <class Head>
std::string Bytes(const Head& head) {
    std::string bytes(sizeof head, '\0');
    std::memcpy(bytes.data(), &head, sizeof head);
    return bytes;
}

CacheEntry Encode(const std::string& key, const Sprite& picture) {
    const std::vector<std::uint32_t>& pixels = picture.Pixels();
    bool white = true;
    for (std::uint32_t pixel : pixels) {
        // A single pixel of another colour makes the whole picture four bytes a pixel, even if
        // that pixel is fully transparent. All white, a 100 x 20 picture takes 2000 bytes instead
        // of 8000.
        white = white && (pixel & kRgb) == kRgb;
    }
    const PictureHead head{picture.width, picture.height, white ? kAlphaOnly : kArgb};
    std::string payload;
    if (white) {
        payload.resize(pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            payload[i] = static_cast<char>(pixels[i] >> 24);
        }
    } else {
        payload = PayloadOf(pixels);
    }
    // The key follows the head directly; Read and Store get it back by cutting off
    // sizeof(PictureHead) bytes.
    return {Bytes(head) + key, std::move(payload)};
}

bool ParseHead(const std::string& meta, PictureHead& head) {
    // A meta just as long as the head is refused too, as it would have an empty key.
    if (meta.size() <= sizeof head) {
        return false;
    }
    std::memcpy(&head, meta.data(), sizeof head);
    return head.width > 0 && head.height > 0 && head.width <= kMaxSide && head.height <= kMaxSide &&
           (head.bytesPerPixel == kAlphaOnly || head.bytesPerPixel == kArgb);
}

}  // namespace

TextPictureCache::TextPictureCache(std::string path, std::string fontKey)
    : path_(std::move(path)), fontKey_(std::move(fontKey)) {
    Read();
}

void TextPictureCache::Read() {
    // lineHeightPerPoint_ is not cleared, so a height already set outlives a file that can't be
    // used.
    file_.reset();
    index_.clear();
    damaged_.clear();
    if (path_.empty()) {
        return;
    }
    std::string why;
    auto file = CacheFile::Open(path_, FileKey(fontKey_), why);
    float lineHeight = 0;
    if (file &&
        (file->size() == 0 || file->Meta(0).size() != kFontEntry.size() + sizeof lineHeight ||
         file->Meta(0).compare(0, kFontEntry.size(), kFontEntry) != 0)) {
        file.reset();
        why = "damaged (no font entry)";
    }
    if (file) {
        // Copied out because bytes within a string need not be aligned for a float. The check
        // after it turns away NaN, infinity, zero and negative heights.
        std::memcpy(&lineHeight, file->Meta(0).data() + kFontEntry.size(), sizeof lineHeight);
        if (!std::isfinite(lineHeight) || lineHeight <= 0) {
            file.reset();
            why = "damaged (line height)";
        }
    }
    // One bad head rejects the whole file, and resetting it also ends the loop. Payload sizes are
    // not checked until Find.
    for (std::size_t i = 1; file && i < file->size(); ++i) {
        PictureHead head{};
        if (!ParseHead(file->Meta(i), head)) {
            file.reset();
            why = "damaged (picture " + std::to_string(i) + ")";
        }
    }
    if (!file) {
        Log::Diagnostic(LogLevel::Info, "text: picture cache " + path_ + ": " + why +
                                            "; texts are drawn when shown");
        return;
    }
    // Members are filled only once every check has passed, so a refused file leaves the index
    // empty and file_ unset.
    lineHeightPerPoint_ = lineHeight;
    for (std::size_t i = 1; i < file->size(); ++i) {
        index_.emplace(file->Meta(i).substr(sizeof(PictureHead)), i);
    }
    damaged_.assign(file->size(), false);
    file_ = std::move(file);
}

void TextPictureCache::SetLineHeightPerPoint(float pixelsPerPoint) {
    // An unset height differs from any number, so the first call on a cache without a file also
    // makes a Store due.
    if (lineHeightPerPoint_ != pixelsPerPoint) {
        lineHeightPerPoint_ = pixelsPerPoint;
        due_ = true;
    }
}

SpritePtr TextPictureCache::Find(const std::string& key) {
    const auto it = index_.find(key);
    // The index has keys only while file_ is set, so a key found here means the file can be read
    // below.
    if (it == index_.end() || damaged_[it->second]) {
        return nullptr;
    }
    const std::size_t entry = it->second;
    PictureHead head{};
    ParseHead(file_->Meta(entry), head);
    const std::size_t count = static_cast<std::size_t>(head.width) * head.height;
    std::string why;
    const std::optional<std::string> payload = file_->Payload(entry, why);
    // The payload must match its head exactly: 100 x 20 at one byte a pixel is 2000 bytes.
    if (!payload || payload->size() != count * head.bytesPerPixel) {
        Log::Warning("text: picture cache " + path_ + ": " + (payload ? "damaged (size)" : why) +
                     "; drawing the text again");
        // Later calls for this key then return at once instead of reading and warning again, and
        // Store leaves the entry out.
        damaged_[entry] = true;
        due_ = true;
        return nullptr;
    }
    auto picture = std::make_shared<Sprite>();
    // The name is the key up to its first NUL, or the whole key when it has none.
    picture->name = key.substr(0, key.find('\0'));
    picture->width = head.width;
    picture->height = head.height;
    if (head.bytesPerPixel == kAlphaOnly) {
        picture->pixels.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Undoes Encode: a stored 0x80 becomes 0x80FFFFFF.
            picture->pixels[i] =
                static_cast<std::uint32_t>(static_cast<std::uint8_t>((*payload)[i])) << 24 | kRgb;
        }
    } else {
        picture->pixels = ValuesOf<std::uint32_t>(*payload);
    }
    return picture;
}

void TextPictureCache::Add(const std::string& key, const Sprite& picture) {
    if (path_.empty()) {
        return;
    }
    // Set even when the picture is too large to be kept below, as Store may still get it through
    // recentFirst.
    due_ = true;
    CacheEntry entry = Encode(key, picture);
    if (addedBytes_ + entry.payload.size() <= kMaxBytes) {
        addedBytes_ += entry.payload.size();
        added_.emplace_back(key, std::move(entry));
    }
}

std::optional<std::string> TextPictureCache::Store(
    const std::vector<std::pair<std::string, SpritePtr>>& recentFirst) {
    // Without a line height there is no entry 0 to write, so nothing is stored and due_ stays set.
    if (!due_ || path_.empty() || !lineHeightPerPoint_) {
        return std::nullopt;
    }
    const float lineHeight = *lineHeightPerPoint_;
    std::vector<CacheEntry> entries{{kFontEntry + Bytes(lineHeight), {}}};
    std::unordered_set<std::string> kept;
    std::size_t bytes = 0;
    auto keep = [&](const std::string& key, CacheEntry entry) {
        // entries also counts the font entry, so "greater than" allows exactly kMaxPictures
        // pictures. One that is too big is passed over, but a smaller one after it may still fit;
        // the order of the calls sets who gets room first.
        if (entries.size() > kMaxPictures || bytes + entry.payload.size() > kMaxBytes) {
            return;
        }
        bytes += entry.payload.size();
        kept.insert(key);
        entries.push_back(std::move(entry));
    };
    for (const auto& [key, picture] : recentFirst) {
        if (picture && !kept.contains(key)) {
            keep(key, Encode(key, *picture));
        }
    }
    for (auto& [key, entry] : added_) {
        if (!kept.contains(key)) {
            keep(key, std::move(entry));
        }
    }
    for (std::size_t i = 1; file_ && i < file_->size(); ++i) {
        std::string key = file_->Meta(i).substr(sizeof(PictureHead));
        std::string why;
        if (damaged_[i] || kept.contains(key)) {
            continue;
        }
        // Carried over in stored form without decoding, and read before the file is replaced.
        // Entries that can't be read are dropped.
        if (auto payload = file_->Payload(i, why)) {
            keep(key, {file_->Meta(i), std::move(*payload)});
        }
    }
    if (auto error = WriteCacheFile(path_, FileKey(fontKey_), entries)) {
        return error;
    }
    due_ = false;
    added_.clear();
    addedBytes_ = 0;
    // Entry numbers differ in the new file, so the index and the damage marks have to be rebuilt
    // from it.
    Read();
    return std::nullopt;
}

}  // namespace engine
