#pragma once
// Draws the desktop test advert (engine/platform/TestAdvert.h) over the game while one is on
// screen: a full-screen panel with "Test advert", what kind it is, a progress bar, the seconds
// left and, once the advert may be closed, a close button. While it is up it takes every touch,
// click and key, as a real full-screen advert does; a tap on the close button closes it.

#include <SDL.h>  // SDL_Renderer, SDL_Event, SDL_Rect

#include <string>
#include <vector>

#include "engine/backends/sdl/TextTextures.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class TestAdvertOverlay {
public:
    TestAdvertOverlay(SDL_Renderer* renderer, TextTextures& text);

    static bool Visible();
    // Draws into the renderer's target (Screen::width() x Screen::height() pixels).
    void Draw();
    // True when the event is the advert's (pointer input, typing and keys while it is up; the
    // back key and the full-screen key go on, to TestAdvert::TakeInput).
    bool Handle(const SDL_Event& event, Vec2 pixelsPerPoint);
    // The same for a replay's touches (screen pixels from the bottom-left): true while it is up.
    bool HandleTouches(const std::vector<Touch>& touches);

private:
    static SDL_Rect CloseButton();
    // A tap released at (x, y), pixels from the top-left.
    static void TapAt(int x, int y);
    void Fill(const SDL_Rect& rect, SDL_Color color);
    // Centred on (centreX, centreY); shrunk to `maxWidth` pixels when the text is wider.
    void Label(const std::string& text, float lineHeight, int centreX, int centreY, int maxWidth,
               SDL_Color color, bool bold);

    SDL_Renderer* renderer_;
    TextTextures& text_;
};

}  // namespace engine
