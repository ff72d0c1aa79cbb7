#pragma once
// The building blocks of the screen-space UI the scenes make: anchored elements, images,
// labels, buttons and popups (a dimmer and a panel). Positions and sizes are canvas units, one
// per design pixel; y grows upwards.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace ui {

inline constexpr float kCornerButton = 88;
inline constexpr float kWideButtonHeight = 100;

inline const engine::Color kInk{1, 1, 1, 1};
inline const engine::Color kGold{1, 0.82f, 0.3f, 1};
inline const engine::Color kSoftInk{0.8f, 0.78f, 1, 1};
inline const engine::Color kDimmer{0, 0, 0, 0.6f};

// Anchors of an element inside its parent.
struct Anchor {
    engine::Vec2 min, max;
};
inline constexpr Anchor kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor kBottom{{0.5f, 0}, {0.5f, 0}};
inline constexpr Anchor kTopRight{{1, 1}, {1, 1}};
inline constexpr Anchor kLeft{{0, 0.5f}, {0, 0.5f}};
inline constexpr Anchor kRight{{1, 0.5f}, {1, 0.5f}};
inline constexpr Anchor kStretch{{0, 0}, {1, 1}};

engine::GameObject* Element(const std::string& name, engine::GameObject& parent, Anchor anchor,
                            engine::Vec2 position, engine::Vec2 size);
// An element that covers its parent.
engine::GameObject* Layer(const std::string& name, engine::GameObject& parent);
engine::Image* AddImage(engine::GameObject& object, const char* sprite, bool sliced = false);
// A bold label that lets taps through to what lies below it.
engine::Text* Label(const std::string& name, engine::GameObject& parent, Anchor anchor,
                    engine::Vec2 position, engine::Vec2 size, const std::string& text, int fontSize,
                    engine::Color color = kInk);

// Runs `method` of `component` while it exists.
template <class T>
std::function<void()> Call(T* component, void (T::*method)()) {
    return [target = engine::Ref<T>(component), method] {
        if (T* live = target.get()) {
            (live->*method)();
        }
    };
}

// Buttons get the press feedback of ButtonClickEffect: `onClick` runs for accepted presses.
// A square button showing `icon`.
engine::GameObject* IconButton(const std::string& name, engine::GameObject& parent, Anchor anchor,
                               engine::Vec2 position, const char* icon,
                               std::function<void()> onClick, float side = kCornerButton);
// A pill button of kWideButtonHeight with a caption, centred on `position`.
engine::GameObject* WideButton(const std::string& name, engine::GameObject& parent,
                               engine::Vec2 position, float width, const char* look,
                               const std::string& caption, std::function<void()> onClick);

// A dimmer (disabled) covering the screen and a panel (inactive) in the middle of it.
struct Popup {
    engine::GameObject* root;
    engine::Image* dimmer;
    engine::GameObject* frame;
};
// A popup panel in the middle of `parent`, inactive.
engine::GameObject* Panel(const std::string& name, engine::GameObject& parent, engine::Vec2 size);
Popup MakePopup(const std::string& name, engine::GameObject& canvas, engine::Vec2 panelSize);
// A short notice, in the middle of the screen or at `position` from it, inactive, shown by
// whoever owns it.
engine::GameObject* Notice(const std::string& name, engine::GameObject& canvas,
                           const std::string& text, engine::Vec2 position = {});

}  // namespace ui
