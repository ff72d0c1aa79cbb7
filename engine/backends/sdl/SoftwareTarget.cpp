/*
 * Draws pictures and fills directly into the surface behind SDL's software renderer. BeginFrame
 * has to run first: it decides whether renderer and surface agree on size, scale and format, and
 * the drawing methods refuse to work unless it said so. They clip to the surface, flush what SDL
 * has queued so the order of drawing holds, lock the texture if there is one, and write the
 * pixels. A result of false means nothing was drawn; true also covers a draw that falls wholly
 * outside or has no area.
 */
#include "engine/backends/sdl/SoftwareTarget.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/backends/sdl/SoftwareBlend.h"

namespace engine {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr const char* kSdlSoftwareRenderer = "software";  // SDL's name for it

// Shared edges count as inside.
bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Locks `texture`'s pixels for reading: a software renderer's streaming texture locks the
// pixels it draws from.
class ReadLock {
public:
    // On success pixels() points at the rect's top-left pixel, so later indices are relative to
    // the rect, not the texture. On failure it stays null, which callers test.
    ReadLock(SDL_Texture* texture, const SDL_Rect& rect) : texture_(texture) {
        Uint32 format = 0;
        int access = 0;
        void* pixels = nullptr;
        // The order matters: the lock comes last, after format and access have passed, and pixels_
        // is set only once it succeeds, so the destructor never unlocks a texture this object did
        // not lock.
        if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) == 0 &&
            format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING &&
            SDL_LockTexture(texture, &rect, &pixels, &pitch_) == 0) {
            pixels_ = static_cast<const std::uint32_t*>(pixels);
        }
    }
    ~ReadLock() {
        if (pixels_) {
            SDL_UnlockTexture(texture_);
        }
    }
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

    const std::uint32_t* pixels() const { return pixels_; }
    // SDL gives the pitch in bytes, while the blends step through 32-bit pixels.
    int pitch() const { return pitch_ / kBytesPerPixel; }  // in pixels

private:
    SDL_Texture* texture_;
    const std::uint32_t* pixels_ = nullptr;
    int pitch_ = 0;
};

bool SamePoint(SDL_FPoint a, SDL_FPoint b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

// Exact comparison with no tolerance: a corner moved by a fraction of a pixel can change which
// texels are picked.
bool TurnedPicture::operator==(const TurnedPicture& other) const {
    for (int i = 0; i < 3; ++i) {
        if (!SamePoint(at[i], other.at[i]) || !SamePoint(texel[i], other.texel[i])) {
            return false;
        }
    }
    return source.x == other.source.x && source.y == other.source.y && source.w == other.source.w &&
           source.h == other.source.h && clip.x == other.clip.x && clip.y == other.clip.y &&
           clip.w == other.clip.w && clip.h == other.clip.h;
}

// Needs a window and a renderer that reports SDL's software name; with any other renderer the
// window surface is not where the drawing goes.
std::optional<SoftwareTarget> SoftwareTarget::OfWindow(SDL_Renderer* renderer, SDL_Window* window) {
    SDL_RendererInfo info{};
    if (!window || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strcmp(info.name, kSdlSoftwareRenderer) != 0) {
        return std::nullopt;
    }
    return SoftwareTarget(renderer, window);
}

bool SoftwareTarget::BeginFrame() {
    // Cleared first, so each early return below leaves the target unusable for the frame.
    usable_ = false;
    if (window_) {
        // Fetched anew for each frame, because SDL invalidates a window's surface when the window
        // is resized.
        surface_ = SDL_GetWindowSurface(window_);
    }
    // Direct writes would bypass a render target or a clip rectangle set on the renderer, and a
    // surface that needs locking has no pixels to write until it is locked.
    if (!surface_ || SDL_MUSTLOCK(surface_) || SDL_GetRenderTarget(renderer_) ||
        SDL_RenderIsClipEnabled(renderer_)) {
        return false;
    }
    // XRGB8888 (a window's surface): its fourth byte is never shown; colours blend alike.
    const Uint32 format = surface_->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_XRGB8888) {
        return false;
    }
    int width = 0, height = 0;
    float scaleX = 0, scaleY = 0;
    SDL_Rect viewport{};
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_RenderGetViewport(renderer_, &viewport);
    // With equal sizes, a scale of 1 and a viewport over the whole output, a renderer coordinate
    // is a surface pixel and needs no conversion.
    usable_ = SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width == surface_->w &&
              height == surface_->h && scaleX == 1 && scaleY == 1 && viewport.x == 0 &&
              viewport.y == 0 && viewport.w == width && viewport.h == height;
    return usable_;
}

// Rows are stepped in bytes, as the surface's pitch is. There is no bounds check: callers clip
// first.
std::uint32_t* SoftwareTarget::Pixel(int x, int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface_->pitch +
                                            static_cast<std::ptrdiff_t>(x) * kBytesPerPixel);
}

int SoftwareTarget::Pitch() const {
    return surface_->pitch / kBytesPerPixel;
}

// `part`, when given, narrows the drawn area without moving or rescaling the picture. Unscaled, a
// target at x = -10 and 100 wide, from source x = 30, is clipped to x = 0 and 90 wide and reads
// from x = 40.
bool SoftwareTarget::Blend(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                           SDL_Color tint, const SDL_Rect* part) {
    if (!Usable()) {
        return false;
    }
    const SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    const bool scaled = source.w != target.w || source.h != target.h;
    SDL_Rect to{};
    if (!SDL_IntersectRect(&target, &bounds, &to) || (part && !SDL_IntersectRect(&to, part, &to))) {
        return true;
    }
    // Clipped as SDL clips an unscaled blit.
    const SDL_Rect from =
        scaled ? source
               : SDL_Rect{source.x + to.x - target.x, source.y + to.y - target.y, to.w, to.h};
    SDL_RenderFlush(renderer_);  // what SDL has queued lies below
    const ReadLock lock(texture, from);
    if (!lock.pixels()) {
        return false;
    }
    if (scaled) {
        // Past the surface, SDL scales it whole into a temporary, then blits what shows of it.
        const SDL_Rect shown{to.x - target.x, to.y - target.y, to.w, to.h};
        BlendScaledPixels(
            lock.pixels(), lock.pitch(), from.w, from.h, target.w, target.h, shown,
            Pixel(to.x, to.y), Pitch(), tint,
            Inside(target, bounds) ? ScaledBlend::Scaled : ScaledBlend::ThroughTemporary);
    } else {
        BlendPixels(lock.pixels(), lock.pitch(), Pixel(to.x, to.y), Pitch(), to.w, to.h, tint);
    }
    return true;
}

// Replaces pixels, alpha byte included, with no blending. Differing sizes are refused, since rows
// are copied as they are.
bool SoftwareTarget::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target) {
    if (!Usable() || source.w != target.w || source.h != target.h) {
        return false;
    }
    const SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    SDL_Rect to{};
    if (!SDL_IntersectRect(&target, &bounds, &to)) {
        return true;
    }
    const SDL_Rect from{source.x + to.x - target.x, source.y + to.y - target.y, to.w, to.h};
    SDL_RenderFlush(renderer_);  // what SDL has queued lies below
    const ReadLock lock(texture, from);
    if (!lock.pixels()) {
        return false;
    }
    // Row by row, because texture and surface may have different pitches.
    for (int y = 0; y < to.h; ++y) {
        std::memcpy(Pixel(to.x, to.y + y),
                    lock.pixels() + static_cast<std::ptrdiff_t>(y) * lock.pitch(),
                    static_cast<std::size_t>(to.w) * kBytesPerPixel);
    }
    return true;
}

// at[0] is the picture's origin, at[1] the end of its top edge and at[2] the end of its left edge;
// the fourth corner follows as at[1] + (bx, by), making a parallelogram. Each target pixel centre
// is mapped back into the picture, so the turned shape has no holes.
bool SoftwareTarget::BlendTurned(SDL_Texture* texture, const TurnedPicture& picture,
                                 SDL_Color tint) {
    // An empty source is refused here because the clamps below need an upper bound of at least 0.
    if (!Usable() || picture.source.w <= 0 || picture.source.h <= 0) {
        return false;
    }
    // Target pixel -> (a, b), the picture's own coordinates from 0 to 1 across and down.
    const double ax = picture.at[1].x - picture.at[0].x, ay = picture.at[1].y - picture.at[0].y;
    const double bx = picture.at[2].x - picture.at[0].x, by = picture.at[2].y - picture.at[0].y;
    // The signed area, by which the mapping is inverted. For corners (50, 0), (50, 100) and (0,
    // 0), a quarter turn, it is 5000; pixel (25, 40), centre (25.5, 40.5), then maps to a = 40.5 *
    // 0.01 = 0.405 and b = -24.5 * -0.02 = 0.49.
    const double det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-6) {
        return true;  // no area
    }
    // d(a)/dx, d(a)/dy, d(b)/dx, d(b)/dy.
    const double adx = by / det, ady = -bx / det, bdx = -ay / det, bdy = ax / det;
    // The pixels whose centres lie in the clip, the surface and the picture's box.
    const double xs[] = {picture.at[0].x, picture.at[1].x, picture.at[2].x, picture.at[1].x + bx};
    const double ys[] = {picture.at[0].y, picture.at[1].y, picture.at[2].y, picture.at[1].y + by};
    // The first pixel whose centre is at or past `from`: 10.5 gives 10 and 10.6 gives 11. Used for
    // right and bottom too, it yields exclusive ends.
    const auto firstCentre = [](double from) { return static_cast<int>(std::ceil(from - 0.5)); };
    const int left =
        std::max({0, firstCentre(picture.clip.x), firstCentre(*std::min_element(xs, xs + 4))});
    const int right = std::min({surface_->w, firstCentre(picture.clip.x + picture.clip.w),
                                firstCentre(*std::max_element(xs, xs + 4))});
    const int top =
        std::max({0, firstCentre(picture.clip.y), firstCentre(*std::min_element(ys, ys + 4))});
    const int bottom = std::min({surface_->h, firstCentre(picture.clip.y + picture.clip.h),
                                 firstCentre(*std::max_element(ys, ys + 4))});
    if (left >= right || top >= bottom) {
        return true;
    }
    SDL_RenderFlush(renderer_);
    const ReadLock lock(texture, picture.source);
    if (!lock.pixels()) {
        return false;
    }
    // Texels per unit of a and b.
    const double ux = picture.texel[1].x - picture.texel[0].x,
                 uy = picture.texel[1].y - picture.texel[0].y;
    const double vx = picture.texel[2].x - picture.texel[0].x,
                 vy = picture.texel[2].y - picture.texel[0].y;
    // Holds one row from `left` on, hence the x - left indices; as a member, its storage can be
    // reused by later calls.
    picked_.resize(static_cast<std::size_t>(right - left));
    for (int y = top; y < bottom; ++y) {
        // The row's covered run, both ends included; -1 means no pixel yet.
        int first = -1, last = -1;
        for (int x = left; x < right; ++x) {
            const double dx = x + 0.5 - picture.at[0].x, dy = y + 0.5 - picture.at[0].y;
            const double a = dx * adx + dy * ady, b = dx * bdx + dy * bdy;
            // 0 counts as inside and 1 as outside, so two pictures meeting exactly at an edge do
            // not both cover a centre on it.
            if (a < 0 || a >= 1 || b < 0 || b >= 1) {
                if (first >= 0) {
                    break;  // a convex shape: its row has ended
                }
                continue;
            }
            // Texel positions count from the texture's corner, the locked pixels from the
            // source's, hence the subtraction. The clamp keeps a position on or just past the
            // border from reading outside the lock.
            const int tx =
                std::clamp(static_cast<int>(std::floor(picture.texel[0].x + a * ux + b * vx)) -
                               picture.source.x,
                           0, picture.source.w - 1);
            const int ty =
                std::clamp(static_cast<int>(std::floor(picture.texel[0].y + a * uy + b * vy)) -
                               picture.source.y,
                           0, picture.source.h - 1);
            if (first < 0) {
                first = x;
            }
            last = x;
            picked_[static_cast<std::size_t>(x - left)] =
                lock.pixels()[static_cast<std::ptrdiff_t>(ty) * lock.pitch() + tx];
        }
        // Near a corner of the turned shape a row of the box may cover no centre at all.
        if (first >= 0) {
            BlendPickedRow(&picked_[static_cast<std::size_t>(first - left)], Pixel(first, y),
                           last - first + 1, tint);
        }
    }
    return true;
}

bool SoftwareTarget::Fill(const SDL_Rect& target, SDL_Color color) {
    if (!Usable()) {
        return false;
    }
    const SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    SDL_Rect to{};
    // Outside the surface there is nothing to fill, and SDL's queue is left unflushed.
    if (SDL_IntersectRect(&target, &bounds, &to)) {
        SDL_RenderFlush(renderer_);
        BlendFill(Pixel(to.x, to.y), Pitch(), to.w, to.h, color);
    }
    return true;
}

}  // namespace engine
