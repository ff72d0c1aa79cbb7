// The yardstick for start-up, memory, idle CPU and frame times: a bare SDL2 program that opens
// the renderer the game opens and does nothing else (nor uses the C++ library, which would map
// libstdc++ into its start).
//
//   bench_bare_sdl --offscreen         software renderer on a 720 x 1280 surface, one frame, exit
//   bench_bare_sdl --seconds N [--frame-times] [--renderer NAME]
//                                      a 720 x 1280 window cleared and shown at 60 fps for N s;
//                                      --frame-times prints each frame's time (ms, from its
//                                      start to the end of its showing), one a line, then
//                                      "cpu_ms" and the CPU time of the whole run; --renderer
//                                      asks SDL for that renderer ("software", "opengl", ...)
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
// Whole-number division gives 16 ms, so the window loop aims at about 62 frames a second.
constexpr Uint32 kFrameMs = 1000 / 60;

// Reads SDL's error text before SDL_Quit shuts the library down. Returns 1, so a caller can report
// and leave in one statement.
int Fail(const char* what) {
    std::fprintf(stderr, "bench_bare_sdl: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}

void DrawFrame(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

int RunOffscreen() {
    // Has to come before SDL_Init, which picks the video driver. The override priority wins over
    // an SDL_VIDEODRIVER environment variable, and the dummy driver needs no display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Fail("cannot start SDL video");
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    // A missing surface leaves the renderer null too, so one test covers both failures.
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        return Fail("cannot create the offscreen renderer");
    }
    DrawFrame(renderer);
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}

int RunWindow(double seconds, bool frameTimes, const char* rendererName) {
    if (rendererName) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, rendererName);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Fail("cannot start SDL video");
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_RESIZABLE);
    if (!window) {
        return Fail("cannot open a window");
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        return Fail("cannot create a renderer");
    }
    double* frames = nullptr;  // each frame's milliseconds
    std::size_t count = 0, capacity = 0;
    const double cpuStart = CpuMs();
    const Uint64 start = SDL_GetPerformanceCounter();
    const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
    bool quit = false;
    while (!quit && (SDL_GetPerformanceCounter() - start) / perMs < seconds * 1000) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            quit = quit || event.type == SDL_QUIT;
        }
        DrawFrame(renderer);
        const double spent = (SDL_GetPerformanceCounter() - frameStart) / perMs;
        if (count == capacity) {
            capacity = capacity ? 2 * capacity : 1024;
            frames = static_cast<double*>(SDL_realloc(frames, capacity * sizeof(double)));
            if (!frames) {
                return Fail("out of memory");
            }
        }
        frames[count++] = spent;
        if (spent < kFrameMs) {
            SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
        }
    }
    const double cpuMs = CpuMs() - cpuStart;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (frameTimes) {
        for (std::size_t i = 0; i < count; ++i) {
            std::printf("%.4f\n", frames[i]);
        }
        std::printf("cpu_ms %.3f\n", cpuMs);
    }
    SDL_free(frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--offscreen") == 0) {
        return RunOffscreen();
    }
    if (argc >= 3 && std::strcmp(argv[1], "--seconds") == 0) {
        bool frameTimes = false, usable = true;
        const char* renderer = nullptr;
        for (int i = 3; i < argc && usable; ++i) {
            if (std::strcmp(argv[i], "--frame-times") == 0) {
                frameTimes = true;
            } else if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
                renderer = argv[++i];
            } else {
                usable = false;
            }
        }
        if (usable) {
            return RunWindow(std::atof(argv[2]), frameTimes, renderer);
        }
    }
    std::fprintf(stderr,
                 "usage: bench_bare_sdl --offscreen | --seconds N [--frame-times] [--renderer "
                 "NAME]\n");
    return 2;
}
