#include "engine/backends/sdl/DrawList.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/backends/sdl/SoftwareBlend.h"

namespace engine {

namespace {

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The parts of `whole` around `inner` (inside it): above, below, left and right of it.
std::array<SDL_Rect, 4> PartsAround(const SDL_Rect& whole, const SDL_Rect& inner) {
    const SDL_Rect& t = whole;
    return {SDL_Rect{t.x, t.y, t.w, inner.y - t.y},
            SDL_Rect{t.x, inner.y + inner.h, t.w, t.y + t.h - inner.y - inner.h},
            SDL_Rect{t.x, inner.y, inner.x - t.x, inner.h},
            SDL_Rect{inner.x + inner.w, inner.y, t.x + t.w - inner.x - inner.w, inner.h}};
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           SameColor(a.color, b.color) && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y;
}

// Whether SDL scaling `count` source pixels from `from` onto target pixels [at, next) shows at
// each the source pixel that scaling all `sourceLength` onto `length` shows there.
bool PicksAsWhole(int length, int sourceLength, int at, int next, int from, int count) {
    for (int k = at; k < next; ++k) {
        if (from + ScaledSourceIndex(next - at, count, k - at) !=
            ScaledSourceIndex(length, sourceLength, k)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool DrawList::Command::operator==(const Command& other) const {
    return kind == other.kind && texture == other.texture && SameColor(tint, other.tint) &&
           SameRect(source, other.source) && SameRect(target, other.target) &&
           quarterTurns == other.quarterTurns && flipVertically == other.flipVertically &&
           opaque == other.opaque && firstVertex == other.firstVertex &&
           vertexCount == other.vertexCount && turned == other.turned &&
           SameRect(hides, other.hides);
}

void DrawList::Clear(int width, int height, SDL_Color background) {
    width_ = width;
    height_ = height;
    background_ = background;
    commands_.clear();
    vertices_.clear();
    turned_.clear();
}

void DrawList::AddCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                       SDL_Color tint, bool opaque, int quarterTurns, bool flipVertically,
                       const SDL_Rect& hides) {
    commands_.push_back({Kind::Copy, texture, tint, source, target, ((quarterTurns % 4) + 4) % 4,
                         flipVertically, opaque, 0, 0, -1, hides});
}

void DrawList::AddFill(const SDL_Rect& target, SDL_Color color) {
    commands_.push_back(
        {Kind::Fill, nullptr, color, {}, target, 0, false, color.a == 255, 0, 0, -1, {}});
}

void DrawList::AddTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                            const TurnedPicture* turned) {
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    int index = -1;
    if (turned && texture && count > 0) {
        index = static_cast<int>(turned_.size());
        turned_.push_back(*turned);
    }
    commands_.push_back({Kind::Triangles,
                         texture,
                         count > 0 ? vertices[0].color : SDL_Color{},
                         {},
                         {},
                         0,
                         false,
                         false,
                         first,
                         count,
                         index,
                         {}});
}

bool DrawList::operator==(const DrawList& other) const {
    return width_ == other.width_ && height_ == other.height_ &&
           SameColor(background_, other.background_) && commands_ == other.commands_ &&
           std::equal(vertices_.begin(), vertices_.end(), other.vertices_.begin(),
                      other.vertices_.end(), SameVertex) &&
           turned_ == other.turned_;
}

bool DrawList::CoversTarget(const Command& command) const {
    const bool unturned = command.quarterTurns == 0 || command.kind == Kind::Fill;
    return command.kind != Kind::Triangles && unturned && command.opaque && command.tint.a == 255 &&
           command.target.x <= 0 && command.target.y <= 0 &&
           command.target.x + command.target.w >= width_ &&
           command.target.y + command.target.h >= height_;
}

// SDL's software renderer (nearest sampling) scales a blit that reaches past the target into a
// temporary picture of the whole target rectangle first (the screen's background: 3.7 MB made,
// cleared and freed for each blit). Cut into bands of rows, each reaching past the same side, SDL
// makes only band-sized temporaries; each band spans whole source rows and is as long as it can
// be while SDL's own scaling of it picks the rows the whole blit picks (checked row by row), so
// the pixels are the same. Columns likewise when only the top or bottom is past the target.
bool DrawList::SubmitInBands(SDL_Renderer* renderer, const Command& command) const {
    constexpr long kLargestTemporary = 256 << 10;  // bytes SDL may make at once
    constexpr long kBandBytes = 64 << 10;          // a band's temporary: well inside the heap
    const SDL_Rect& source = command.source;
    const SDL_Rect& target = command.target;
    if (command.quarterTurns != 0 || command.flipVertically ||
        (source.w == target.w && source.h == target.h) ||
        4L * target.w * target.h < kLargestTemporary) {
        return false;
    }
    const bool pastSides = target.x < 0 || target.x + target.w > width_;
    const bool pastEnds = target.y < 0 || target.y + target.h > height_;
    SDL_RendererInfo info{};
    if ((!pastSides && !pastEnds) || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_SOFTWARE)) {
        return false;  // a GPU scales in place (and filters across the bands' seams)
    }
    // Along the cut: target pixels [0, length) from `start`, over `sourceLength` source pixels.
    const bool rows = pastSides;
    const int start = rows ? target.y : target.x;
    const int length = rows ? target.h : target.w;
    const int sourceLength = rows ? source.h : source.w;
    const long bytesPerLine = 4L * (rows ? target.w : target.h);
    const int first = std::max(0, -start);
    const int end = std::min(length, (rows ? height_ : width_) - start);
    const auto pick = [&](int at) { return ScaledSourceIndex(length, sourceLength, at); };
    // The first target pixel after `at` showing another source pixel (or `end`).
    const auto runEnd = [&](int at) {
        const int from = pick(at);
        while (++at < end && pick(at) == from) {
        }
        return at;
    };
    for (int at = first; at < end;) {
        const int from = pick(at);
        int next = runEnd(at);
        while (next < end) {
            const int grown = runEnd(next);
            if ((grown - at) * bytesPerLine > kBandBytes ||
                !PicksAsWhole(length, sourceLength, at, grown, from, pick(grown - 1) - from + 1)) {
                break;
            }
            next = grown;
        }
        const int count = pick(next - 1) - from + 1;
        SDL_Rect part = source, into = target;
        if (rows) {
            part = {source.x, source.y + from, source.w, count};
            into = {target.x, target.y + at, target.w, next - at};
        } else {
            part = {source.x + from, source.y, count, source.h};
            into = {target.x + at, target.y, next - at, target.h};
        }
        SDL_RenderCopy(renderer, command.texture, &part, &into);
        at = next;
    }
    return true;
}

void DrawList::SubmitCopy(SDL_Renderer* renderer, const Command& command) const {
    SDL_SetTextureBlendMode(command.texture, command.opaque && command.tint.a == 255
                                                 ? SDL_BLENDMODE_NONE
                                                 : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(command.texture, command.tint.r, command.tint.g, command.tint.b);
    SDL_SetTextureAlphaMod(command.texture, command.tint.a);
    if (SubmitInBands(renderer, command)) {
        return;
    }
    if (command.quarterTurns == 0 && !command.flipVertically) {
        SDL_RenderCopy(renderer, command.texture, &command.source, &command.target);
        return;
    }
    SDL_RenderCopyEx(renderer, command.texture, &command.source, &command.target,
                     90.0 * command.quarterTurns, nullptr,
                     command.flipVertically ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

bool DrawList::DrawnDirectly(SoftwareTarget* direct, const Command& command) {
    if (!direct) {
        return false;
    }
    if (command.kind == Kind::Fill) {
        return !command.opaque && direct->Fill(command.target, command.tint);
    }
    if (command.quarterTurns != 0 || command.flipVertically) {
        return false;
    }
    if (command.opaque && command.tint.a == 255) {  // a plain copy: ours unscaled and untinted
        return IsUntinted(command.tint) &&
               direct->Copy(command.texture, command.source, command.target);
    }
    const SDL_Rect& t = command.target;
    SDL_Rect core{};  // of this rectangle (a piece of a picture cut around what hides it)
    if (IsUntinted(command.tint) && command.source.w == t.w && command.source.h == t.h &&
        SDL_IntersectRect(&command.hides, &t, &core) && core.w * core.h >= kMinHidingArea) {
        // Its opaque core (a panel's, a cell's) is copied and only the rim around it blended:
        // opaque pixels blend to themselves, and copying them is several times faster.
        const SDL_Rect coreSource{command.source.x + core.x - t.x, command.source.y + core.y - t.y,
                                  core.w, core.h};
        if (!direct->Copy(command.texture, coreSource, core)) {
            return false;
        }
        for (const SDL_Rect& part : PartsAround(t, core)) {
            if (part.w > 0 && part.h > 0) {
                direct->Blend(command.texture, command.source, t, command.tint, &part);
            }
        }
        return true;
    }
    return direct->Blend(command.texture, command.source, command.target, command.tint);
}

void DrawList::SubmitRectangle(SDL_Renderer* renderer, SoftwareTarget* direct,
                               const Command& command) const {
    if (DrawnDirectly(direct, command)) {
        return;
    }
    if (command.kind == Kind::Copy) {
        SubmitCopy(renderer, command);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, command.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, command.tint.r, command.tint.g, command.tint.b,
                           command.tint.a);
    SDL_RenderFillRect(renderer, &command.target);
}

SDL_Rect DrawList::Hides(const Command& command) {
    if (command.kind == Kind::Triangles || command.tint.a != 255) {
        return {};
    }
    const SDL_Rect& hidden = command.opaque ? command.target : command.hides;
    return hidden.w * hidden.h >= kMinHidingArea ? hidden : SDL_Rect{};
}

void DrawList::SubmitUnhidden(SDL_Renderer* renderer, SoftwareTarget* direct,
                              const Command& command, std::span<const SDL_Rect> above) const {
    // The opaque rectangle drawn later that hides most of this one (a screen has a hundred
    // cells, each hiding: kept to a few comparisons each).
    const SDL_Rect& t = command.target;
    SDL_Rect hidden{};
    int most = 0;
    for (const SDL_Rect& rect : above) {
        const int left = std::max(rect.x, t.x), right = std::min(rect.x + rect.w, t.x + t.w);
        const int top = std::max(rect.y, t.y), bottom = std::min(rect.y + rect.h, t.y + t.h);
        if (left < right && top < bottom && (right - left) * (bottom - top) > most) {
            most = (right - left) * (bottom - top);
            hidden = {left, top, right - left, bottom - top};
        }
    }
    if (most == t.w * t.h) {
        return;  // nothing of it shows
    }
    const bool upright = command.quarterTurns == 0 && !command.flipVertically;
    const bool unscaled = command.source.w == t.w && command.source.h == t.h;
    // A scaled blend drawn directly can be drawn in parts, each with the pixels of the whole.
    const bool blendedInParts = command.kind == Kind::Copy && upright && !unscaled && direct &&
                                !(command.opaque && command.tint.a == 255);
    const bool cuttable = command.kind == Kind::Fill || (upright && unscaled) || blendedInParts;
    if (most == 0 || !cuttable) {
        SubmitRectangle(renderer, direct, command);
        return;
    }
    for (const SDL_Rect& part : PartsAround(t, hidden)) {
        if (part.w <= 0 || part.h <= 0) {
            continue;
        }
        if (blendedInParts) {
            if (!direct->Blend(command.texture, command.source, t, command.tint, &part)) {
                SubmitRectangle(renderer, direct, command);  // unreadable: SDL draws it whole
                return;
            }
            continue;
        }
        Command piece = command;
        piece.target = part;
        piece.source = {command.source.x + part.x - t.x, command.source.y + part.y - t.y, part.w,
                        part.h};
        SubmitRectangle(renderer, direct, piece);
    }
}

void DrawList::Submit(SDL_Renderer* renderer, SoftwareTarget* direct) const {
    if (direct && !direct->BeginFrame()) {
        direct = nullptr;
    }
    // Start at the last picture that hides everything before it; without one, clear first.
    std::size_t first = commands_.size();
    while (first > 0 && !CoversTarget(commands_[first - 1])) {
        --first;
    }
    if (first == 0) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, background_.r, background_.g, background_.b, 255);
        SDL_RenderClear(renderer);
    } else {
        --first;
    }
    // In software, what large opaque rectangles hide is not drawn (each pixel costs there):
    // the rectangles in drawing order, and whose they are.
    std::vector<std::size_t> hiding;
    std::vector<SDL_Rect> hidden;
    if (direct) {
        for (std::size_t i = first; i < commands_.size(); ++i) {
            if (const SDL_Rect rect = Hides(commands_[i]); rect.w > 0) {
                hiding.push_back(i);
                hidden.push_back(rect);
            }
        }
    }
    std::size_t later = 0;  // the first of them drawn after the command
    for (std::size_t i = first; i < commands_.size(); ++i) {
        const Command& command = commands_[i];
        while (later < hiding.size() && hiding[later] <= i) {
            ++later;
        }
        switch (command.kind) {
            case Kind::Copy:
            case Kind::Fill:
                SubmitUnhidden(renderer, direct, command,
                               std::span<const SDL_Rect>(hidden).subspan(later));
                break;
            case Kind::Triangles: {
                if (direct && command.turned >= 0 &&
                    direct->BlendTurned(command.texture, turned_[command.turned], command.tint)) {
                    break;
                }
                // The following triangles of the same texture are the next vertices: one call.
                int count = command.vertexCount;
                while (i + 1 < commands_.size() && commands_[i + 1].kind == Kind::Triangles &&
                       commands_[i + 1].texture == command.texture &&
                       !(direct && commands_[i + 1].turned >= 0)) {
                    count += commands_[++i].vertexCount;
                }
                if (command.texture) {
                    SDL_SetTextureBlendMode(command.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(command.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(command.texture, 255);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                }
                SDL_RenderGeometry(renderer, command.texture, &vertices_[command.firstVertex],
                                   count, nullptr, 0);
                break;
            }
        }
    }
}

}  // namespace engine
