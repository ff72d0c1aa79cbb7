#pragma once
// The renderer a window draws with. With a GPU, SDL's accelerated renderer (OpenGL). Without
// one (on Linux no /dev/dri, and then OpenGL is not even loaded: Mesa and LLVM cost some
// 65 MiB; or OpenGL naming a software rasterizer, Mesa's llvmpipe or softpipe), OpenGL would
// redraw every frame whole on the CPU: SDL's software renderer is used instead, its window
// surface shown straight through the display server rather than through OpenGL (on Xvfb,
// 720 x 1280: a drawn frame of play about 1.8 ms against 11 ms), which the game's own blends
// draw into directly. A renderer asked for with SDL_RENDER_DRIVER is used as it is. The
// choice, and why, goes to the log.

#include <SDL.h>  // SDL_Renderer, SDL_Window

namespace engine {

// Throws std::runtime_error when no renderer can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

}  // namespace engine
