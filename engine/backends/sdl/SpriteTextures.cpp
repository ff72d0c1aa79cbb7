/*
 * Turns sprites into SDL textures and remembers them per sprite address. Small sprites share pages
 * filled shelf by shelf, larger ones get a texture each, and for software renderers copies scaled
 * to a steadily requested size are built a few rows at a time. Every page is registered with a
 * budget together with a callback that forgets whatever uses it, and lookups mark pages as used.
 * DropUnused advances the frame count that paces the scaled copies, so it must run once per frame;
 * it also drops what belongs to freed sprites. Changes to the stored textures raise a flag that
 * TakeChanged reads and clears.
 */
#include "engine/backends/sdl/SpriteTextures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/backends/sdl/SoftwareBlend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kPad = 1;  // each packed sprite's edge repeated around it, so filtering stays inside

// The sprite's pixels with their edge repeated kPad times on every side.
std::vector<std::uint32_t> Padded(const Sprite& sprite, const std::vector<std::uint32_t>& pixels) {
    const int w = sprite.width + 2 * kPad, h = sprite.height + 2 * kPad;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the edge: with one pixel of padding, a sprite 4 pixels high fills rows
        // 0 to 5 from its rows 0, 0, 1, 2, 3, 3. The sprite must have a positive size, which Make
        // checks before calling.
        const int from = std::clamp(y - kPad, 0, sprite.height - 1);
        for (int x = 0; x < w; ++x) {
            out[static_cast<std::size_t>(y) * w + x] =
                pixels[static_cast<std::size_t>(from) * sprite.width +
                       std::clamp(x - kPad, 0, sprite.width - 1)];
        }
    }
    return out;
}

bool IsOpaque(std::uint32_t pixel) {
    return (pixel >> 24) == 0xFF;
}

// A rectangle of `part` (of a picture `width` pixels wide) opaque throughout: `part` peeled,
// side by side, of the edge line holding the most translucent pixels until none is left.
SDL_Rect OpaqueCore(const std::vector<std::uint32_t>& pixels, int width, const SDL_Rect& part) {
    int left = part.x, top = part.y, right = part.x + part.w, bottom = part.y + part.h;
    const auto translucent = [&](int x0, int y0, int x1, int y1) {  // in [x0, x1) x [y0, y1)
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += !IsOpaque(pixels[static_cast<std::size_t>(y) * width + x]);
            }
        }
        return count;
    };
    while (left < right && top < bottom) {
        const int sides[] = {
            translucent(left, top, right, top + 1), translucent(left, bottom - 1, right, bottom),
            translucent(left, top, left + 1, bottom), translucent(right - 1, top, right, bottom)};
        // On a tie the first of top, bottom, left and right is peeled.
        const int worst = static_cast<int>(std::max_element(sides, sides + 4) - sides);
        if (sides[worst] == 0) {
            return {left, top, right - left, bottom - top};
        }
        (worst == 0   ? top
         : worst == 1 ? bottom
         : worst == 2 ? left
                      : right) += worst == 0 || worst == 2 ? 1 : -1;
    }
    return {};
}

// A failed query counts as not software, which leads to linear filtering and static textures.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_ScaleMode ScaleModeFor(SDL_Renderer* renderer) {
    return IsSoftware(renderer) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// MakeScaled locks its textures, which SDL allows for streaming ones only. Scaled also reads this
// access mode as the sign of a software renderer.
SDL_TextureAccess TextureAccessFor(SDL_Renderer* renderer) {
    return IsSoftware(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

// Ties a texture to its budget entry: dropping the last reference destroys the texture and removes
// the entry, even when that happens inside the budget's own callback. `budget` stays null until
// the page is registered, so a page whose texture failed removes nothing.
struct SpriteTextures::Page {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the open shelf
    TextureBudget* budget = nullptr;
    TextureBudget::Id id = 0;
    ~Page() {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        if (budget) {
            budget->Remove(id);
        }
    }
};

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, TextureBudget& budget)
    : renderer_(renderer),
      budget_(budget),
      scaleMode_(ScaleModeFor(renderer)),
      access_(TextureAccessFor(renderer)) {}

SpriteTextures::~SpriteTextures() {
    LetGoOfPixels();
}

// Holds the pixels of one sprite at a time: asking for another lets go of the previous one's.
// Don't use the returned reference after a call for a different sprite.
const std::vector<std::uint32_t>& SpriteTextures::PixelsOf(const SpritePtr& sprite) {
    if (holdingPixels_.lock() != sprite) {
        LetGoOfPixels();
        holdingPixels_ = sprite;
    }
    return sprite->Pixels();
}

void SpriteTextures::LetGoOfPixels() {
    // The held sprite is forgotten first, then released unless it is the one being scaled, whose
    // pixels are needed again in the coming frames. DropUnused releases those once no copy is in
    // the making.
    const SpritePtr held = std::exchange(holdingPixels_, {}).lock();
    if (held && held != scaling_.lock()) {
        held->ReleasePixels();
    }
}

// The result points into the sprite's entry and lives no longer than it does.
const SpriteRegion* SpriteTextures::Get(const SpritePtr& sprite) {
    if (!sprite) {
        return nullptr;
    }
    auto it = entries_.find(sprite.get());
    // A dead entry at this address belonged to an older sprite that was freed.
    if (it != entries_.end() && it->second.sprite.expired()) {
        entries_.erase(it);
        changed_ = true;
        it = entries_.end();
    }
    if (it == entries_.end()) {
        it = entries_.emplace(sprite.get(), Make(sprite)).first;
        changed_ = true;
    }
    // A sprite that couldn't be made keeps its entry without a page, so it isn't tried and logged
    // again at each call.
    if (!it->second.page) {
        return nullptr;
    }
    budget_.Use(it->second.page->id);
    return &it->second.region;
}

// Gives the copy of `source` at this size, or null until it is whole. Regions of finished copies
// carry no sprite, so a copy is never scaled again.
const SpriteRegion* SpriteTextures::Scaled(const SpriteRegion& region, const SDL_Rect& source,
                                           int width, int height) {
    auto it = region.sprite ? entries_.find(region.sprite) : entries_.end();
    if (access_ != SDL_TEXTUREACCESS_STREAMING || it == entries_.end() || width <= 0 ||
        height <= 0 || width * height > kMaxScaledPixels) {
        return nullptr;
    }
    const std::shared_ptr<const Sprite> sprite = it->second.sprite.lock();
    if (!sprite) {
        return nullptr;
    }
    std::vector<ScaledCopy>& copies = it->second.scaled;
    auto copy = std::find_if(copies.begin(), copies.end(),
                             [&](const ScaledCopy& c) { return c.Is(source, width, height); });
    if (copy == copies.end()) {
        // The first request only notes the size; nothing is built for it yet.
        copies.push_back({source, width, height, frame_, 1, nullptr, 0, {}});
        return nullptr;
    }
    // Counts consecutive frames, once per frame however often it is asked: requests in frames 7, 8
    // and 9 count 3, while the next one in frame 11 starts again at 1.
    if (copy->askedInFrame != frame_) {
        copy->askedFrames = copy->askedInFrame + 1 == frame_ ? copy->askedFrames + 1 : 1;
        copy->askedInFrame = frame_;
    }
    // All copies draw on one allowance per frame, so several sizes settling together are spread
    // over frames instead of stalling one.
    if (!copy->Whole() && copy->askedFrames >= kSettledFrames &&
        scaledPixelsThisFrame_ < kScaledPixelsPerFrame) {
        scaledPixelsThisFrame_ +=
            MakeScaled(sprite, region, *copy, kScaledPixelsPerFrame - scaledPixelsThisFrame_);
    }
    if (!copy->Whole()) {
        return nullptr;
    }
    budget_.Use(copy->page->id);
    return &copy->region;
}

// Adds rows to the copy for about `pixels` pixels of work and returns the work done, which the
// caller charges to the frame.
int SpriteTextures::MakeScaled(const SpritePtr& sprite, const SpriteRegion& region,
                               ScaledCopy& copy, int pixels) {
    const Sprite* key = sprite.get();
    int spent = 0;
    if (!copy.page) {
        // The callback finds the copy by its values rather than by reference, since the vector
        // holding it may move its elements as it grows.
        copy.page = NewPage(
            copy.width, copy.height,
            [this, key, source = copy.source, width = copy.width, height = copy.height] {
                if (auto it = entries_.find(key); it != entries_.end()) {
                    std::erase_if(it->second.scaled,
                                  [&](const ScaledCopy& c) { return c.Is(source, width, height); });
                }
                changed_ = true;
            });
        // A page dropped after a failed lock may have had rows already; the new texture has none
        // of them.
        copy.rowsMade = 0;
        // SDL clears a new texture: as much work as writing it.
        spent = copy.width * copy.height;
        // Creating the texture can use up the allowance by itself: a 400 x 300 copy costs 120000,
        // and its rows then wait for a later call. A failed creation is charged too.
        if (!copy.page || spent >= pixels) {
            return spent;
        }
    }
    // With 10000 pixels left and a width of 300, 33 rows are made. At least one row is made even
    // if it is wider than what is left, so a wide copy still progresses.
    const int rows = std::clamp((pixels - spent) / copy.width, 1, copy.height - copy.rowsMade);
    // Written straight into the texture (copies are made for software renderers alone, whose
    // streaming textures are their pixels): no picture-sized buffer to fill and copy over.
    const SDL_Rect part{0, copy.rowsMade, copy.width, rows};
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy.page->texture, &part, &locked, &pitch) != 0) {
        copy.page.reset();
        return 0;
    }
    // The source pixels SDL's software renderer picks when it scales.
    const int left = copy.source.x - region.rect.x, top = copy.source.y - region.rect.y;
    // The column choice is the same in every row, so it is worked out once per call.
    std::vector<int> columns(static_cast<std::size_t>(copy.width));
    for (int x = 0; x < copy.width; ++x) {
        columns[static_cast<std::size_t>(x)] =
            left + ScaledSourceIndex(copy.width, copy.source.w, x);
    }
    const std::vector<std::uint32_t>& source = PixelsOf(sprite);
    for (int y = 0; y < rows; ++y) {
        // The lock starts at the first new row, so y counts from 0 in the texture, while the
        // source row needs the rows made earlier added.
        const int from = top + ScaledSourceIndex(copy.height, copy.source.h, copy.rowsMade + y);
        const std::uint32_t* row = &source[static_cast<std::size_t>(from) * sprite->width];
        // The pitch is in bytes and may exceed the row's width, hence the step through byte
        // pointers.
        auto* into = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) +
                                                      static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < copy.width; ++x) {
            into[x] = row[columns[static_cast<std::size_t>(x)]];
        }
    }
    SDL_UnlockTexture(copy.page->texture);
    copy.rowsMade += rows;
    // Keeps LetGoOfPixels from releasing this sprite's pixels between calls while rows are still
    // due.
    scaling_ = sprite;
    if (copy.Whole()) {
        scaling_.reset();
        // The copy fills its texture from (0, 0) and inherits the sprite's opacity, as it only
        // repeats or skips the sprite's pixels.
        copy.region = {copy.page->texture, {0, 0, copy.width, copy.height},
                       copy.width,         copy.height,
                       region.opaque,      nullptr};
        changed_ = true;
    }
    return spent + rows * copy.width;
}

// Entries go before the list's own reference, so nothing here keeps the page alive. Sprites that
// were on it are made anew at their next Get. The pointer is only compared, never read.
void SpriteTextures::LetGoOfPage(const Page* page) {
    std::erase_if(entries_, [&](const auto& item) { return item.second.page.get() == page; });
    std::erase_if(pages_, [&](const std::shared_ptr<Page>& p) { return p.get() == page; });
    changed_ = true;
}

void SpriteTextures::DropUnused() {
    ++frame_;
    scaledPixelsThisFrame_ = 0;
    LetGoOfPixels();
    // Sizes asked for in passing (while a picture grows) and not made whole are forgotten.
    for (auto& [key, entry] : entries_) {
        std::erase_if(entry.scaled, [&](const ScaledCopy& copy) {
            // A size last asked for in frame 7 survives the step to frame 8 and goes at the step
            // to 9, so one asked for in each frame is kept.
            return !copy.Whole() && copy.askedInFrame + 1 < frame_;
        });
    }
    if (const SpritePtr scaling = scaling_.lock()) {
        const auto it = entries_.find(scaling.get());
        const bool making = it != entries_.end() &&
                            std::any_of(it->second.scaled.begin(), it->second.scaled.end(),
                                        [](const ScaledCopy& c) { return c.page && !c.Whole(); });
        // The copy was finished or forgotten, so the pixels kept back for it can go now.
        if (!making) {
            scaling_.reset();
            scaling->ReleasePixels();
        }
    }
    const std::size_t before = entries_.size();
    std::erase_if(entries_, [&](const auto& item) { return item.second.sprite.expired(); });
    // With no sprite freed, the shared pages need no look.
    if (entries_.size() == before) {
        return;
    }
    changed_ = true;
    // A shared page only this list still holds has no live sprite left.
    std::erase_if(pages_, [](const std::shared_ptr<Page>& page) { return page.use_count() == 1; });
}

// Reading clears the flag, so a second reader would miss the change.
bool SpriteTextures::TakeChanged() {
    return std::exchange(changed_, false);
}

// Classifies the pixels under `source` once and keeps the answer in the sprite's entry. `source`
// must be non-empty and lie within the region, as its first pixel is read as the reference colour.
// A region whose sprite is gone or unknown gets a default look.
RegionLook SpriteTextures::LookOf(const SpriteRegion& region, const SDL_Rect& source) {
    auto it = region.sprite ? entries_.find(region.sprite) : entries_.end();
    if (it == entries_.end() || it->second.sprite.expired()) {
        return {};
    }
    Entry& entry = it->second;
    for (const auto& [rect, look] : entry.looks) {
        if (rect.x == source.x && rect.y == source.y && rect.w == source.w && rect.h == source.h) {
            return look;
        }
    }
    const Sprite& sprite = *region.sprite;
    const std::vector<std::uint32_t>& pixels = PixelsOf(entry.sprite.lock());
    const int left = source.x - region.rect.x, top = source.y - region.rect.y;
    RegionLook look{RegionLook::Kind::Uniform,
                    pixels[static_cast<std::size_t>(top) * sprite.width + left]};
    // Bitwise, without early exits, so the compiler scans a row several pixels at a time (a
    // screen-sized picture is scanned when first drawn).
    std::uint32_t all = ~0u, differs = 0;
    for (int y = top; y < top + source.h; ++y) {
        const std::uint32_t* row = &pixels[static_cast<std::size_t>(y) * sprite.width + left];
        for (int x = 0; x < source.w; ++x) {
            all &= row[x];
            differs |= row[x] ^ look.color;
        }
    }
    // Any differing bit rules out Uniform, which may be translucent. The AND of all pixels keeps
    // alpha 0xFF only if each has it: 0xFF with 0x80 gives 0x80, hence Mixed.
    if (differs != 0) {
        look.kind = IsOpaque(all) ? RegionLook::Kind::Opaque : RegionLook::Kind::Mixed;
    }
    if (look.kind == RegionLook::Kind::Mixed) {
        const SDL_Rect core = OpaqueCore(pixels, sprite.width, {left, top, source.w, source.h});
        // Moved back from sprite to page coordinates, the ones `source` uses.
        look.opaqueCore = {core.x + region.rect.x, core.y + region.rect.y, core.w, core.h};
    }
    entry.looks.emplace_back(source, look);
    return look;
}

// Returns null when SDL can't create the texture; `letGo` is then never registered. Otherwise the
// budget counts four bytes per pixel, so 256 x 128 is 131072 bytes.
std::shared_ptr<SpriteTextures::Page> SpriteTextures::NewPage(int w, int h,
                                                              std::function<void()> letGo) {
    auto page = std::make_shared<Page>();
    // 0xAARRGGBB words are SDL's ARGB8888.
    page->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access_, w, h);
    if (!page->texture) {
        return nullptr;
    }
    page->width = w;
    page->height = h;
    page->budget = &budget_;
    page->id = budget_.Add(static_cast<std::size_t>(w) * h * 4, std::move(letGo));
    SDL_SetTextureBlendMode(page->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page->texture, scaleMode_);
    return page;
}

// Finds room for w x h pixels on the shared pages and reports it in `at`. Each page fills one
// shelf from left to right, and a new shelf starts below the tallest sprite of the last.
std::shared_ptr<SpriteTextures::Page> SpriteTextures::Place(int w, int h, SDL_Rect& at) {
    for (const std::shared_ptr<Page>& page : pages_) {
        // On a page 100 wide with shelfX at 70, a sprite 40 wide starts the next shelf.
        if (page->shelfX + w > page->width) {  // next shelf
            page->shelfY += page->shelfHeight;
            page->shelfX = 0;
            page->shelfHeight = 0;
        }
        // Nothing lies below the open shelf yet, so a taller sprite may still deepen it as long as
        // the page's height allows.
        if (page->shelfY + h <= page->height) {
            at = {page->shelfX, page->shelfY, w, h};
            page->shelfX += w;
            page->shelfHeight = std::max(page->shelfHeight, h);
            return page;
        }
    }
    // The page's address names it once it is made.
    auto name = std::make_shared<const Page*>(nullptr);
    std::shared_ptr<Page> page =
        NewPage(kPageSize, kPageSize, [this, name] { LetGoOfPage(*name); });
    if (!page) {
        return nullptr;
    }
    *name = page.get();
    pages_.push_back(page);
    // The new page is empty, so this call succeeds at once provided w and h are at most kPageSize.
    // kMaxPackedSide plus the padding must keep within that, or each call would add another page.
    return Place(w, h, at);
}

// Builds the entry for a sprite; on failure it comes back without a page, which Get takes as not
// drawable.
SpriteTextures::Entry SpriteTextures::Make(const SpritePtr& sprite) {
    Entry entry{sprite, nullptr, {}, {}, {}};
    const std::size_t expected = static_cast<std::size_t>(sprite->width) * sprite->height;
    const std::vector<std::uint32_t>& pixels = PixelsOf(sprite);
    // Checked before any upload: padding and SDL_UpdateTexture read as many pixels as the size
    // promises.
    if (sprite->width <= 0 || sprite->height <= 0 || pixels.size() != expected) {
        Log::Error("render: sprite \"" + sprite->name + "\" has " + std::to_string(pixels.size()) +
                   " pixels for " + std::to_string(sprite->width) + "x" +
                   std::to_string(sprite->height) + "; not drawn");
        return entry;
    }
    const bool packed = sprite->width <= kMaxPackedSide && sprite->height <= kMaxPackedSide;
    SDL_Rect at{};
    if (packed) {
        entry.page = Place(sprite->width + 2 * kPad, sprite->height + 2 * kPad, at);
        if (entry.page) {
            const std::vector<std::uint32_t> padded = Padded(*sprite, pixels);
            SDL_UpdateTexture(entry.page->texture, &at, padded.data(), at.w * 4);
            // The slot includes the padding and the region must not: a 32 x 32 sprite in the slot
            // {10, 20, 34, 34} gets {11, 21, 32, 32}.
            at = {at.x + kPad, at.y + kPad, sprite->width, sprite->height};
        }
    } else {
        const Sprite* key = sprite.get();
        // The entry holds the only lasting reference to this page, so erasing it frees the
        // texture. The callback captures a plain pointer as the key, which doesn't keep the sprite
        // alive.
        entry.page = NewPage(sprite->width, sprite->height, [this, key] {
            entries_.erase(key);
            changed_ = true;
        });
        if (entry.page) {
            SDL_UpdateTexture(entry.page->texture, nullptr, pixels.data(), sprite->width * 4);
            at = {0, 0, sprite->width, sprite->height};
        }
    }
    if (!entry.page) {
        Log::Error("render: no texture for sprite \"" + sprite->name + "\": " + SDL_GetError());
        return entry;
    }
    // The sprite pointer lets Scaled and LookOf find this entry again from the region alone.
    entry.region = {entry.page->texture,
                    at,
                    entry.page->width,
                    entry.page->height,
                    std::all_of(pixels.begin(), pixels.end(),
                                [](std::uint32_t p) { return (p >> 24) == 0xFF; }),
                    sprite.get()};
    return entry;
}

}  // namespace engine
