#pragma once
// SDL events as the player's mouse, fingers, keys and window make them, for the SDL backend's
// tests to hand to the input or to push onto SDL's queue.

#include <SDL.h>

namespace tessera::test {

// The left button at (x, y) window points; `which` SDL_TOUCH_MOUSEID: SDL's copy of a touch.
inline SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Finger 5 of `device` at (x, y), fractions of the window.
inline SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = 5;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event Key(SDL_Scancode scancode, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    return e;
}

inline SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

}  // namespace tessera::test
