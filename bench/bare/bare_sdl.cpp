// The yardstick for start-up, memory and idle CPU: a bare SDL2 program that opens the renderer
// the game opens and does nothing else.
//
//   bench_bare_sdl --offscreen         software renderer on a 720 x 1280 surface, one frame, exit
//   bench_bare_sdl --seconds N         a 720 x 1280 window cleared and shown at 60 fps for N s
#include <SDL.h>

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

int RunWindow(double seconds) {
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
        // Falls back to software drawing where no accelerated renderer can be made.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        return Fail("cannot create a renderer");
    }
    const Uint32 start = SDL_GetTicks();
    bool quit = false;
    // The unsigned difference stays right when the tick counter wraps. The limit is a double, so
    // 0.5 runs for 500 ms; with 0 no frame is drawn.
    while (!quit && SDL_GetTicks() - start < seconds * 1000) {
        const Uint32 frameStart = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Once set, quit stays set while the rest of the queue is drained.
            quit = quit || event.type == SDL_QUIT;
        }
        DrawFrame(renderer);
        const Uint32 spent = SDL_GetTicks() - frameStart;
        // Keeps the unsigned subtraction from wrapping: a frame of 20 ms would otherwise ask for a
        // delay of some 49 days.
        if (spent < kFrameMs) {
            SDL_Delay(kFrameMs - spent);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--offscreen") == 0) {
        return RunOffscreen();
    }
    if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) {
        return RunWindow(std::atof(argv[2]));
    }
    std::fprintf(stderr, "usage: bench_bare_sdl --offscreen | --seconds N\n");
    // 2 means wrong usage, apart from the 1 that Fail returns.
    return 2;
}
