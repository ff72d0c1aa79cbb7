#include "engine/backends/sdl/TestAdvertOverlay.h"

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

int Scaled(float fraction, int size) {
    return static_cast<int>(fraction * size);
}

bool PassesKey(SDL_Scancode key) {
    return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK || key == SDL_SCANCODE_F11;
}

bool Inside(const SDL_Rect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
}

}  // namespace

TestAdvertOverlay::TestAdvertOverlay(SDL_Renderer* renderer, TextTextures& text)
    : renderer_(renderer), text_(text) {}

bool TestAdvertOverlay::Visible() {
    const TestAdvert* advert = TestAdvert::OnScreen();
    return advert != nullptr && advert->showing();
}

SDL_Rect TestAdvertOverlay::CloseButton() {
    const int w = Screen::width(), h = Screen::height();
    const int side = Scaled(0.11f, w);
    return {w - side - Scaled(0.04f, w), Scaled(0.03f, h), side, side};
}

void TestAdvertOverlay::Fill(const SDL_Rect& rect, SDL_Color color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
}

void TestAdvertOverlay::Label(const std::string& text, float lineHeight, int centreX, int centreY,
                              int maxWidth, SDL_Color color, bool bold) {
    const int points = static_cast<int>(text_.PointSizeForLineHeight(lineHeight));
    const TextTextures::Texture* texture = text_.Get(text, points, bold, 0, LineAlignment::Center);
    SDL_Texture* direct = texture ? text_.Direct(*texture) : nullptr;
    if (direct == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(direct, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(direct, color.a);
    // The size follows the screen's height and the panel its width: a tall screen shrinks text.
    const float shrink =
        texture->width > maxWidth ? static_cast<float>(maxWidth) / texture->width : 1.0f;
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
    const AdvertView view = advert->View();
    const int w = Screen::width(), h = Screen::height();
    const float line = h * 0.045f;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    Fill({0, 0, w, h}, kBackdrop);

    const SDL_Rect panel{Scaled(0.08f, w), Scaled(0.26f, h), Scaled(0.84f, w), Scaled(0.42f, h)};
    Fill(panel, kPanel);
    Fill({panel.x, panel.y, panel.w, Scaled(0.012f, h)}, kAccent);
    const int centreX = w / 2;
    const int textWidth = panel.w - Scaled(0.08f, w);
    Label("Test advert", line * 1.6f, centreX, panel.y + Scaled(0.09f, h), textWidth, kInk, true);
    const bool video = view.kind == AdvertKind::Video;
    Label(video ? "Rewarded video" : "Interstitial", line, centreX, panel.y + Scaled(0.16f, h),
          textWidth, kSoftInk, false);

    const SDL_Rect track{panel.x + Scaled(0.06f, w), panel.y + Scaled(0.24f, h),
                         panel.w - Scaled(0.12f, w), Scaled(0.03f, h)};
    Fill(track, kTrack);
    Fill({track.x, track.y, static_cast<int>(track.w * view.progress), track.h}, kAccent);

    std::string status;
    if (!view.closable) {
        status = std::to_string(view.secondsLeft) + " s left";
    } else if (video && view.paid) {
        status = "Reward earned";  // never for a hung video, which pays nothing
    } else {
        status = "Close the advert to go on";
    }
    Label(status, line, centreX, track.y + track.h + Scaled(0.06f, h), textWidth, kInk, false);

    if (view.closable) {
        const SDL_Rect close = CloseButton();
        Fill(close, kCloseFace);
        Label("X", close.h * 0.7f, close.x + close.w / 2, close.y + close.h / 2, close.w, kInk,
              true);
    }
}

bool TestAdvertOverlay::Handle(const SDL_Event& event, Vec2 pixelsPerPoint) {
    if (!Visible()) {
        return false;
    }
    int x = -1, y = -1;
    switch (event.type) {
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return true;  // the finger's own event follows
            }
            x = static_cast<int>(event.button.x * pixelsPerPoint.x);
            y = static_cast<int>(event.button.y * pixelsPerPoint.y);
            break;
        case SDL_FINGERUP:
            x = static_cast<int>(event.tfinger.x * Screen::width());
            y = static_cast<int>(event.tfinger.y * Screen::height());
            break;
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
            TapAt(static_cast<int>(touch.position.x),
                  Screen::height() - static_cast<int>(touch.position.y));
        }
    }
    return true;
}

void TestAdvertOverlay::TapAt(int x, int y) {
    TestAdvert* advert = TestAdvert::OnScreen();
    if (advert != nullptr && advert->View().closable && Inside(CloseButton(), x, y)) {
        advert->PlayerCloses();
    }
}

}  // namespace engine
