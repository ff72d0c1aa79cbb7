#include "engine/backends/sdl/SoftwareTarget.h"

#include <cstddef>
#include <cstdint>

#include "engine/backends/sdl/SoftwareBlend.h"

namespace engine {

namespace {

constexpr int kBytesPerPixel = 4;

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Locks `texture`'s pixels for reading: a software renderer's streaming texture locks the
// pixels it draws from.
class ReadLock {
public:
    ReadLock(SDL_Texture* texture, const SDL_Rect& rect) : texture_(texture) {
        Uint32 format = 0;
        int access = 0;
        void* pixels = nullptr;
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
    int pitch() const { return pitch_ / kBytesPerPixel; }  // in pixels

private:
    SDL_Texture* texture_;
    const std::uint32_t* pixels_ = nullptr;
    int pitch_ = 0;
};

}  // namespace

bool SoftwareTarget::Usable() const {
    return surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           !SDL_MUSTLOCK(surface_);
}

std::uint32_t* SoftwareTarget::Pixel(int x, int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface_->pitch +
                                            static_cast<std::ptrdiff_t>(x) * kBytesPerPixel);
}

int SoftwareTarget::Pitch() const {
    return surface_->pitch / kBytesPerPixel;
}

bool SoftwareTarget::Blend(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                           SDL_Color tint) {
    if (!Usable()) {
        return false;
    }
    const SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    const bool scaled = source.w != target.w || source.h != target.h;
    SDL_Rect to{};
    if (scaled) {
        if (!Inside(target, bounds)) {
            return false;  // SDL clips a scaled blit in its own way
        }
        to = target;
    } else if (!SDL_IntersectRect(&target, &bounds, &to)) {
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
        BlendScaledPixels(lock.pixels(), lock.pitch(), from.w, from.h, Pixel(to.x, to.y), Pitch(),
                          to.w, to.h, tint);
    } else {
        BlendPixels(lock.pixels(), lock.pitch(), Pixel(to.x, to.y), Pitch(), to.w, to.h, tint);
    }
    return true;
}

bool SoftwareTarget::Fill(const SDL_Rect& target, SDL_Color color) {
    if (!Usable()) {
        return false;
    }
    const SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    SDL_Rect to{};
    if (SDL_IntersectRect(&target, &bounds, &to)) {
        SDL_RenderFlush(renderer_);
        BlendFill(Pixel(to.x, to.y), Pitch(), to.w, to.h, color);
    }
    return true;
}

}  // namespace engine
