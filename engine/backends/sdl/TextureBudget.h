#pragma once
// One budget for the memory the SDL backend's pictures hold: atlas pages, sprites' own
// textures, scaled copies and the texts' pictures. Each holder adds what it keeps, with how to
// let it go, and marks it used whenever a frame draws it. At the end of a frame, past the
// budget, what was drawn least recently is let go first, never what that frame drew (a frame
// that needs more than the budget is still drawn whole); what was let go is made again when it
// is next drawn. So memory stays under the budget however many games and scenes are played.
//
//   TextureBudget budget(16 << 20);
//   const auto id = budget.Add(bytes, [&] { Free(thing); });  // used in this frame
//   budget.Use(id);      // drawn again
//   budget.EndFrame();   // may call the let-go of the least recently drawn
//   budget.Remove(id);   // freed by its holder (ids already let go are ignored)

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

namespace engine {

class TextureBudget {
public:
    static constexpr int kDefaultMegabytes = 16;
    using Id = std::uint64_t;

    explicit TextureBudget(std::size_t bytes) : limit_(bytes) {}
    // The budget of the setting "texture_memory_mb" (kDefaultMegabytes when unset or unusable).
    static std::size_t FromSettings();

    // Counts `bytes` held until Remove or `letGo` (which frees them; it may call Remove for
    // other ids). Counts as used in this frame.
    Id Add(std::size_t bytes, std::function<void()> letGo);
    void Use(Id id);
    void Remove(Id id);
    // Lets go of the least recently drawn while past the budget, all but this frame's; then a
    // new frame starts.
    void EndFrame();
    // Lets go of everything not drawn in this frame (a scene ended), then a new frame starts.
    void LetGoOfUnused();

    std::size_t UsedBytes() const { return used_; }
    std::size_t LimitBytes() const { return limit_; }

private:
    struct Item {
        Id id;
        std::size_t bytes;
        std::uint64_t frame;  // last drawn in
        std::function<void()> letGo;
    };
    // Lets go of the least recently drawn not drawn in this frame while `more()` holds.
    template <typename More>
    void LetGoWhile(More more);

    std::size_t limit_;
    std::size_t used_ = 0;
    std::uint64_t frame_ = 0;
    Id next_ = 1;
    std::list<Item> items_;  // the most recently drawn first
    std::unordered_map<Id, std::list<Item>::iterator> index_;
};

}  // namespace engine
