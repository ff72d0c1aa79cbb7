#pragma once
// Draws the desktop test advert (engine/platform/TestAdvert.h) over the game while one is on
// screen: a full-screen backdrop with a popup panel holding "Test advert", what kind it is, a
// picture, a progress bar, the seconds left and, once the advert may be closed, a close button.
// It is drawn with the game's own pictures where it is given them (AdvertArt), as the game's
// popups are, else with plain shapes. While it is up it takes every touch, click and key, as a
// real full-screen advert does; a tap on the close button closes it.

#include <SDL.h>  // SDL_Renderer, SDL_Event, SDL_Rect

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/SpriteMesh.h"
#include "engine/backends/sdl/SpriteTextures.h"
#include "engine/backends/sdl/TextTextures.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

// Names of the sprites (engine::Resources) the advert is drawn with; an empty or unknown name
// is drawn as a plain shape.
struct AdvertArt {
    std::string panel{};         // nine-slice popup panel
    std::string barBack{};       // nine-slice progress bar
    std::string barFill{};       // nine-slice, cut to the progress
    std::string closeButton{};   // round close button
    std::string videoPicture{};  // the middle of a video's panel
    std::string interPicture{};  // the middle of an interstitial's panel
};

class TestAdvertOverlay {
public:
    // `sprites` and `text`: the backend's, which the game's frames draw with too.
    TestAdvertOverlay(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& text,
                      AdvertArt art = {});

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
    // The named sprite stretched over `rect` (nine-sliced by its borders, scaled by `scale`),
    // or `fallback` filled there when there is no such sprite; `clip`: only that part of it.
    void Picture(const std::string& name, const SDL_Rect& rect, float scale, SDL_Color fallback,
                 const SDL_Rect* clip = nullptr);
    // One rectangle of a mesh whose y runs up from the screen's top edge (y = -row).
    void Blit(const SpriteRegion& region, const MeshVertex* quad);
    // Centred on (centreX, centreY); shrunk to `maxWidth` pixels when the text is wider.
    void Label(const std::string& text, float lineHeight, int centreX, int centreY, int maxWidth,
               SDL_Color color, bool bold);

    SDL_Renderer* renderer_;
    SpriteTextures& sprites_;
    TextTextures& text_;
    AdvertArt art_;
};

}  // namespace engine
