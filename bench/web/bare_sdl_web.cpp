// The yardstick for the page's time to first frame: a bare SDL2 program in the same page shell,
// built with the same toolchain, that opens the renderer the game opens, clears the canvas each
// animation frame and says when its first frame was drawn, as the game does.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

namespace {

SDL_Renderer* renderer = nullptr;
bool announced = false;

void DrawFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (!announced) {
        announced = true;
        EM_ASM({
            window.tesseraReady = true;
            window.dispatchEvent(new Event('tessera-ready'));
        });
    }
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_sdl_web: cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    // The page's size in CSS pixels, drawn at the device's pixel ratio, as the game draws.
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, int(cssWidth),
                         int(cssHeight), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl_web: cannot create a renderer: %s\n", SDL_GetError());
        return 1;
    }
    emscripten_set_main_loop(DrawFrame, 0, false);
    return 0;
}
