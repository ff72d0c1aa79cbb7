#pragma once
// The pictures of texts drawn in earlier runs, in "<cache folder>/texts.cache" (CacheFile), so a
// start that shows only texts it has drawn before never opens the font nor loads the text
// renderer. The file is made for one font: its key holds the font files' paths, sizes and times
// of change and the text renderer's version, so a file made for another font is not used; nor
// is a damaged one, and either is rewritten by the next Store that has something to keep.
//
//   TextPictureCache cache(folder + "/texts.cache", fontKey);
//   if (SpritePtr known = cache.Find(key)) ... else { draw; cache.Add(key, *picture); }
//   cache.Store(pictures);  // at the end of the run; writes only when something is new

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/storage/CacheFile.h"

namespace engine {

class TextPictureCache {
public:
    // The loading screen alone shows some 500 progress texts, each drawn once a run.
    static constexpr std::size_t kMaxPictures = 2048;
    static constexpr std::size_t kMaxBytes = 8 << 20;  // of pixels, as stored

    // Reads the file's header (`path` empty: nothing is read or kept).
    TextPictureCache(std::string path, std::string fontKey);

    // The font's line height in pixels per point, as stored with the pictures.
    std::optional<float> LineHeightPerPoint() const { return lineHeightPerPoint_; }
    void SetLineHeightPerPoint(float pixelsPerPoint);

    // The picture stored under `key` (a white text on transparent), its pixels read now; nullptr
    // when there is none, or it is damaged (the file is then rewritten by the next Store).
    SpritePtr Find(const std::string& key);

    // A picture drawn that the file does not hold, kept (as stored, within kMaxBytes) for the
    // next Store, even when its text has long left the screen by then.
    void Add(const std::string& key, const Sprite& picture);

    // When a picture was added or one found damaged, replaces the file with `recentFirst` (keys
    // and pictures, the most recently used first), then the other pictures added, then the
    // file's other ones, as many as kMaxPictures and kMaxBytes allow. Nothing is written
    // otherwise. The reason when the file could not be written.
    std::optional<std::string> Store(
        const std::vector<std::pair<std::string, SpritePtr>>& recentFirst);

private:
    void Read();  // the file's header, when it is whole and made for this font

    std::string path_;
    std::string fontKey_;
    std::optional<CacheFile> file_;  // entry 0: the font's line height; then the pictures
    std::unordered_map<std::string, std::size_t> index_;  // picture key -> entry
    std::vector<bool> damaged_;                           // by entry: found damaged when read
    std::optional<float> lineHeightPerPoint_;
    std::vector<std::pair<std::string, CacheEntry>> added_;  // drawn this run, by key
    std::size_t addedBytes_ = 0;
    bool due_ = false;
};

}  // namespace engine
