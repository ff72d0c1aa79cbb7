/*
 * Keeps items in a list ordered by last use and lets go from its back. Add and Use stamp an item
 * with the current frame and put it in front, so once the back item belongs to this frame, all do,
 * and LetGoWhile can stop.
 */
#include "engine/backends/sdl/TextureBudget.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {

std::size_t TextureBudget::FromSettings() {
    constexpr std::size_t kMegabyte = 1 << 20;
    const int megabytes = Settings::GetInt("texture_memory_mb", kDefaultMegabytes);
    if (megabytes <= 0) {
        Log::Warning("render: texture_memory_mb must be a positive number of MB; using " +
                     std::to_string(kDefaultMegabytes));
        return kDefaultMegabytes * kMegabyte;
    }
    return static_cast<std::size_t>(megabytes) * kMegabyte;
}

TextureBudget::Id TextureBudget::Add(std::size_t bytes, std::function<void()> letGo) {
    const Id id = next_++;
    items_.push_front({id, bytes, frame_, std::move(letGo)});
    index_[id] = items_.begin();
    used_ += bytes;
    return id;
}

void TextureBudget::Use(Id id) {
    if (auto it = index_.find(id); it != index_.end()) {
        it->second->frame = frame_;
        items_.splice(items_.begin(), items_, it->second);
    }
}

void TextureBudget::Remove(Id id) {
    if (auto it = index_.find(id); it != index_.end()) {
        used_ -= it->second->bytes;
        items_.erase(it->second);
        index_.erase(it);
    }
}

template <typename More>
void TextureBudget::LetGoWhile(More more) {
    while (more() && !items_.empty() && items_.back().frame != frame_) {
        // The item leaves the list, index and total before its callback runs, so that callback may
        // call Remove, even for this id.
        Item oldest = std::move(items_.back());
        items_.pop_back();
        index_.erase(oldest.id);
        used_ -= oldest.bytes;
        oldest.letGo();
    }
}

void TextureBudget::EndFrame() {
    // With a limit of 16 and 20 used, letting go of 3 and then 2 leaves 15 and stops.
    LetGoWhile([this] { return used_ > limit_; });
    ++frame_;
}

void TextureBudget::LetGoOfUnused() {
    LetGoWhile([] { return true; });
    ++frame_;
}

}  // namespace engine
