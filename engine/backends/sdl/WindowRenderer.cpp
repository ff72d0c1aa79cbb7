#include "engine/backends/sdl/WindowRenderer.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string NameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
}

// The OpenGL implementation behind `renderer` (an OpenGL one, its context current), or "".
std::string GlRendererOf(SDL_Renderer* renderer) {
    const std::string name = NameOf(renderer);
    if (name.rfind("opengl", 0) != 0) {
        return "";
    }
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Whether the machine may have a GPU: on Linux, a GPU's driver makes /dev/dri; without it
// OpenGL can only be a software rasterizer, and loading it (Mesa, LLVM) costs some 65 MiB.
bool MayHaveGpu() {
#if defined(__linux__)
    std::error_code error;
    return std::filesystem::exists("/dev/dri", error);
#else
    return true;
#endif
}

bool IsSoftwareRasterizer(const std::string& glRenderer) {
    constexpr std::array<const char*, 4> kSoftware{"llvmpipe", "softpipe", "Software Rasterizer",
                                                   "swrast"};
    for (const char* software : kSoftware) {
        if (glRenderer.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = asked && *asked;
    SDL_Renderer* renderer =
        chosen || MayHaveGpu() ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!chosen && !MayHaveGpu()) {
        Log::Diagnostic(LogLevel::Info,
                        "sdl: no GPU (no /dev/dri): drawing with SDL's software renderer");
    } else if (!renderer) {
        Log::Warning(std::string("sdl: no accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
    } else if (chosen) {
        Log::Diagnostic(LogLevel::Info, "sdl: drawing with " + NameOf(renderer) +
                                            " (asked for with SDL_RENDER_DRIVER)");
        return renderer;
    } else if (const std::string gl = GlRendererOf(renderer); IsSoftwareRasterizer(gl)) {
        Log::Diagnostic(LogLevel::Info, "sdl: OpenGL here is " + gl +
                                            ", a software rasterizer: drawing with SDL's " +
                                            "software renderer, which is faster without a GPU");
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    } else {
        Log::Diagnostic(LogLevel::Info,
                        "sdl: drawing with " + NameOf(renderer) + (gl.empty() ? "" : " on " + gl));
        return renderer;
    }
    // Shown straight through the display (X11's shared memory), not uploaded to an OpenGL
    // texture each frame, which on a software rasterizer costs more than the drawing.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        throw std::runtime_error(std::string("sdl: cannot create a renderer: ") + SDL_GetError());
    }
    return renderer;
}

}  // namespace engine
