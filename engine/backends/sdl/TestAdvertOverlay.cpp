/*
 * Paints a mock full-screen advert with SDL and keeps input from the game beneath it. Draw takes
 * one view of the advert, lays it out on a 720 x 1280 design screen scaled by DesignScale, and
 * sends pictures through Picture and Blit and texts through Label. Handle and HandleTouches turn
 * their different coordinates into pixels from the top-left and pass releases to TapAt. TapAt
 * tests the same CloseButton rectangle that Draw paints, so a change there moves both. The
 * advert's state is not kept here but asked of TestAdvert::OnScreen() on each call.
 */
#include "engine/backends/sdl/TestAdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Resources.h"
#include "engine/platform/TestAdvert.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

const SDL_Color kBackdrop{14, 18, 34, 255};
const SDL_Color kPanel{38, 46, 86, 255};
const SDL_Color kAccent{255, 196, 64, 255};
const SDL_Color kTrack{22, 26, 48, 255};
const SDL_Color kInk{255, 255, 255, 255};
const SDL_Color kSoftInk{190, 196, 235, 255};
const SDL_Color kCloseFace{230, 70, 80, 255};

constexpr Vec2 kDesign{720, 1280};  // the game's design screen, which the layout is drawn on

// Design pixels to this screen's pixels: the design screen fitted into it.
float DesignScale() {
    // The smaller ratio wins, so neither side overflows: 1080 x 1920 gives 1.5, while 1920 x 1080
    // gives min(2.67, 0.84) = 0.84.
    return std::min(Screen::width() / kDesign.x, Screen::height() / kDesign.y);
}

bool PassesKey(SDL_Scancode key) {
    return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK || key == SDL_SCANCODE_F11;
}

// The right and bottom edges are outside: x = 10 with w = 5 covers 10 to 14, and an empty
// rectangle holds no point.
bool Inside(const SDL_Rect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
}

}  // namespace

TestAdvertOverlay::TestAdvertOverlay(SDL_Renderer* renderer, SpriteTextures& sprites,
                                     TextTextures& text, AdvertArt art)
    : renderer_(renderer), sprites_(sprites), text_(text), art_(std::move(art)) {}

bool TestAdvertOverlay::Visible() {
    const TestAdvert* advert = TestAdvert::OnScreen();
    return advert != nullptr && advert->showing();
}

SDL_Rect TestAdvertOverlay::CloseButton() {
    // In the screen's top-right corner, at the design's size.
    const float k = DesignScale();
    // Measured from the real screen's corner, not from the centred design area. On 1080 x 1920
    // (scale 1.5) the side is 118, the top 57 and the left 1080 - 118 - 43 = 919.
    const int side = static_cast<int>(79 * k);
    return {Screen::width() - side - static_cast<int>(29 * k), static_cast<int>(38 * k), side,
            side};
}

void TestAdvertOverlay::Fill(const SDL_Rect& rect, SDL_Color color) {
    // Blend mode and draw colour are renderer state shared with other drawing, so both are set on
    // each call; an opaque colour needs no blending.
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
}

void TestAdvertOverlay::Picture(const std::string& name, const SDL_Rect& rect, float scale,
                                SDL_Color fallback, const SDL_Rect* clip) {
    // An empty name, an unknown sprite and one with unusable pixels all end as a null region, and
    // so share the fallback below.
    const SpritePtr sprite = name.empty() ? nullptr : Resources::GetSprite(name);
    const SpriteRegion* region = sprite ? sprites_.Get(sprite) : nullptr;
    // Set ahead of both branches, so that the plain fallback is cut to the clip too. Afterwards
    // clipping is switched off altogether; an earlier clip rectangle is not brought back.
    if (clip != nullptr) {
        SDL_RenderSetClipRect(renderer_, clip);
    }
    if (region == nullptr) {
        // A fallback of alpha 0, such as the {} Draw passes for the middle picture, draws nothing.
        if (fallback.a > 0) {
            Fill(rect, fallback);
        }
    } else {
        // Sliced as the game's sprites are, the screen's rows turned into a y that runs up.
        // The game's drawing leaves its own mode on the shared pages (straight, tinted).
        SDL_SetTextureBlendMode(region->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(region->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(region->texture, 255);
        Mesh mesh;
        // Rows are negated so that y runs up: a rectangle at y = 300, 680 high, spans -980
        // (bottom) to -300 (top). Blit negates them back.
        AddSliced(mesh,
                  {{static_cast<float>(rect.x), static_cast<float>(-(rect.y + rect.h))},
                   {static_cast<float>(rect.x + rect.w), static_cast<float>(-rect.y)}},
                  *sprite, scale);
        // Each quad is two triangles, six vertices. Testing i + 5 keeps the unsigned arithmetic
        // from wrapping on an empty mesh.
        for (std::size_t i = 0; i + 5 < mesh.size(); i += 6) {
            Blit(*region, &mesh[i]);
        }
    }
    if (clip != nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void TestAdvertOverlay::Blit(const SpriteRegion& region, const MeshVertex* quad) {
    // AddQuad's order: bottom-left first, top-right third.
    const MeshVertex& low = quad[0];
    const MeshVertex& high = quad[2];
    const SDL_Rect& from = region.rect;
    // Edges are rounded and sizes taken as their differences, so neighbouring slices meet exactly.
    // Slices 10.4 to 20.6 and 20.6 to 30.2 become 10 to 21 and 21 to 30; rounding the first one's
    // width (10.2) instead would leave a one-pixel gap.
    const auto pixel = [](float value) { return static_cast<int>(std::lround(value)); };
    const int sourceLeft = from.x + pixel(low.uv.x * from.w);
    // uv.y runs up but the texture's rows run down, hence 1 - y: in a region 100 high, uv.y from
    // 0.25 to 1 is rows 0 to 75.
    const int sourceTop = from.y + pixel((1 - high.uv.y) * from.h);
    const SDL_Rect source{sourceLeft, sourceTop, from.x + pixel(high.uv.x * from.w) - sourceLeft,
                          from.y + pixel((1 - low.uv.y) * from.h) - sourceTop};
    const SDL_Rect target{pixel(low.position.x), pixel(-high.position.y),
                          pixel(high.position.x) - pixel(low.position.x),
                          pixel(-low.position.y) - pixel(-high.position.y)};
    // Slices that round to no width or height, such as those of a zero border, are skipped.
    if (source.w > 0 && source.h > 0 && target.w > 0 && target.h > 0) {
        SDL_RenderCopy(renderer_, region.texture, &source, &target);
    }
}

void TestAdvertOverlay::Label(const std::string& text, float lineHeight, int centreX, int centreY,
                              int maxWidth, SDL_Color color, bool bold) {
    const int points = static_cast<int>(text_.PointSizeForLineHeight(lineHeight));
    const TextTextures::Texture* texture = text_.Get(text, points, bold, 0, LineAlignment::Center);
    SDL_Texture* direct = texture ? text_.Direct(*texture) : nullptr;
    if (direct == nullptr) {
        return;
    }
    // The colour is applied while drawing and is not part of the request to Get, so one texture
    // can serve several colours. It has to be set before each copy.
    SDL_SetTextureColorMod(direct, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(direct, color.a);
    // The size follows the screen's height and the panel its width: a tall screen shrinks text.
    const float shrink =
        texture->width > maxWidth ? static_cast<float>(maxWidth) / texture->width : 1.0f;
    // One factor for both sides keeps the letters' shape: a text 1080 x 60 with room for 540 is
    // drawn 540 x 30. Narrower texts are never enlarged.
    const int width = static_cast<int>(texture->width * shrink);
    const int height = static_cast<int>(texture->height * shrink);
    const SDL_Rect where{centreX - width / 2, centreY - height / 2, width, height};
    SDL_RenderCopy(renderer_, direct, nullptr, &where);
}

void TestAdvertOverlay::Draw() {
    const TestAdvert* advert = TestAdvert::OnScreen();
    if (advert == nullptr || !advert->showing()) {
        return;
    }
    // One view serves the whole drawing, so the bar, the status and the close button agree with
    // each other.
    const AdvertView view = advert->View();
    const int w = Screen::width(), h = Screen::height();
    // Laid out on the game's design screen, fitted into this one and centred.
    const float k = DesignScale();
    // The margins left by fitting: at 1920 x 1080 the design is 607.5 pixels wide, so left is
    // 656.25 and top is 0.
    const float left = (w - kDesign.x * k) / 2, top = (h - kDesign.y * k) / 2;
    auto at = [&](float x, float y, float width, float height) {
        return SDL_Rect{static_cast<int>(left + x * k), static_cast<int>(top + y * k),
                        static_cast<int>(width * k), static_cast<int>(height * k)};
    };
    auto centreY = [&](float y) { return static_cast<int>(top + y * k); };
    const int centreX = w / 2;
    // Covers the margins as well as the design area. What follows is painted back to front, so the
    // order of the calls matters.
    Fill({0, 0, w, h}, kBackdrop);

    const SDL_Rect panel = at(50, 300, 620, 680);
    Picture(art_.panel, panel, k, kPanel);
    const int textWidth = static_cast<int>(540 * k);
    Label("Test advert", 84 * k, centreX, centreY(395), textWidth, kInk, true);
    const bool video = view.kind == AdvertKind::Video;
    Label(video ? "Rewarded video" : "Interstitial", 44 * k, centreX, centreY(465), textWidth,
          kSoftInk, false);

    // The picture in the middle, at its own shape, as large as its room allows.
    const std::string& picture = video ? art_.videoPicture : art_.interPicture;
    if (const SpritePtr sprite = picture.empty() ? nullptr : Resources::GetSprite(picture)) {
        constexpr float kMostScaled = 1.5f;  // beyond, a picture shows its pixels
        // A 960 x 170 sprite gets min(0.5, 1, 1.5) = 0.5 and shows at 480 x 85; a 100 x 100 one
        // stops at 1.5. The max with 1 avoids dividing by zero.
        const float fit =
            std::min({480 / static_cast<float>(std::max(1, sprite->width)),
                      170 / static_cast<float>(std::max(1, sprite->height)), kMostScaled});
        const float width = sprite->width * fit;
        const float height = sprite->height * fit;
        Picture(picture, at(360 - width / 2, 615 - height / 2, width, height), k, {});
    }

    const SDL_Rect track = at(120, 735, 480, 44);
    Picture(art_.barBack, track, k, kTrack);
    // The fill is laid over the whole track and clipped, not squeezed, so its rounded left end
    // keeps its shape. At a progress of 0.25, a track 480 pixels wide shows 120.
    const SDL_Rect done{track.x, track.y, static_cast<int>(track.w * view.progress), track.h};
    if (done.w > 0) {
        Picture(art_.barFill, track, k, kAccent, &done);
    }

    std::string status;
    // The countdown comes first: a video already paid still shows its seconds until it may be
    // closed.
    if (!view.closable) {
        status = std::to_string(view.secondsLeft) + " s left";
    } else if (video && view.paid) {
        status = "Reward earned";  // never for a hung video, which pays nothing
    } else {
        status = "Close the advert to go on";
    }
    Label(status, 46 * k, centreX, centreY(860), textWidth, kInk, false);

    if (view.closable) {
        const SDL_Rect close = CloseButton();
        // Looked up here as well as in Picture because the plain square also needs its X, which
        // Picture's fallback does not draw.
        if (art_.closeButton.empty() || !Resources::GetSprite(art_.closeButton)) {
            Fill(close, kCloseFace);
            Label("X", close.h * 0.7f, close.x + close.w / 2, close.y + close.h / 2, close.w, kInk,
                  true);
        } else {
            Picture(art_.closeButton, close, k, kCloseFace);
        }
    }
}

bool TestAdvertOverlay::Handle(const SDL_Event& event, Vec2 pixelsPerPoint) {
    if (!Visible()) {
        return false;
    }
    int x = -1, y = -1;
    switch (event.type) {
        case SDL_MOUSEBUTTONUP:
            // SDL can make mouse events out of touches; taking both would send one tap to TapAt
            // twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return true;  // the finger's own event follows
            }
            // Mouse positions are in window points: with 2 pixels per point, a click at (300, 40)
            // is pixel (600, 80).
            x = static_cast<int>(event.button.x * pixelsPerPoint.x);
            y = static_cast<int>(event.button.y * pixelsPerPoint.y);
            break;
        case SDL_FINGERUP:
            // SDL gives finger positions as fractions of the window, so 0.5 on a 1080-pixel width
            // is 540.
            x = static_cast<int>(event.tfinger.x * Screen::width());
            y = static_cast<int>(event.tfinger.y * Screen::height());
            break;
        // Presses and moves are swallowed without effect. Only the place of release counts,
        // wherever the press began.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_TEXTINPUT:  // typing goes nowhere: no field of the game is in front
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The back key (which may close the advert, see TestAdvert::TakeInput) and the
            // window's full-screen key go on; no other key reaches the game.
            return !PassesKey(event.key.keysym.scancode);
        // Other events, such as window changes and quitting, go on even while the advert is up.
        default:
            return false;
    }
    TapAt(x, y);
    return true;
}

bool TestAdvertOverlay::HandleTouches(const std::vector<Touch>& touches) {
    if (!Visible()) {
        return false;
    }
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Ended) {
            // Replay touches count from the bottom: on a screen 1920 high, y = 1800 is row 120.
            TapAt(static_cast<int>(touch.position.x),
                  Screen::height() - static_cast<int>(touch.position.y));
        }
    }
    return true;
}

void TestAdvertOverlay::TapAt(int x, int y) {
    TestAdvert* advert = TestAdvert::OnScreen();
    // Asked afresh for each tap, since an earlier one in the same list may have closed the advert.
    // A tap in the corner before the button is shown does nothing.
    if (advert != nullptr && advert->View().closable && Inside(CloseButton(), x, y)) {
        advert->PlayerCloses();
    }
}

}  // namespace engine
