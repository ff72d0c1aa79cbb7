/*
 * Builds the scenes' interface as trees of game objects. Each helper that makes an object goes
 * through Element, which creates the child and places its RectTransform, and then adds images,
 * labels or buttons to the result. Panels, popups and notices come back hidden, so whoever keeps
 * the returned pointers has to switch them on.
 */
#include "scenes/UiKit.h"

#include <utility>

#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "scenes/art/SpriteNames.h"
#include "screens/ButtonClickEffect.h"

namespace ui {

using engine::GameObject;
using engine::Vec2;

GameObject* Element(const std::string& name, GameObject& parent, Anchor anchor, Vec2 position,
                    Vec2 size) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchor.min;
    rect->anchorMax = anchor.max;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

// Anchored to the parent's opposite corners with a zero size difference, the layer follows the
// parent's size instead of having one of its own.
GameObject* Layer(const std::string& name, GameObject& parent) {
    return Element(name, parent, kStretch, {}, {});
}

engine::Image* AddImage(GameObject& object, const char* sprite, bool sliced) {
    auto* image = object.AddComponent<engine::Image>();
    image->sprite = engine::Resources::GetSprite(sprite);
    // Only sprites made with borders gain from slicing: the corners keep their size while the
    // middle stretches.
    if (sliced) {
        image->type = engine::Image::Type::Sliced;
    }
    return image;
}

// Returns the Text component rather than its object, so callers can go on to change the wording or
// style.
engine::Text* Label(const std::string& name, GameObject& parent, Anchor anchor, Vec2 position,
                    Vec2 size, const std::string& text, int fontSize, engine::Color color) {
    auto* label = Element(name, parent, anchor, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = true;
    label->raycastTarget = false;  // taps go to the button or panel below
    return label;
}

GameObject* IconButton(const std::string& name, GameObject& parent, Anchor anchor, Vec2 position,
                       const char* icon, std::function<void()> onClick, float side) {
    GameObject* object = Element(name, parent, anchor, position, {side, side});
    AddImage(*object, icon);
    ButtonClickEffect::Attach(*object->AddComponent<engine::Button>(), std::move(onClick));
    return object;
}

GameObject* WideButton(const std::string& name, GameObject& parent, Vec2 position, float width,
                       const char* look, const std::string& caption,
                       std::function<void()> onClick) {
    GameObject* object = Element(name, parent, kCentre, position, {width, kWideButtonHeight});
    AddImage(*object, look, true);
    ButtonClickEffect::Attach(*object->AddComponent<engine::Button>(), std::move(onClick));
    // The caption sits on the button's face, above its lip.
    Label("Caption", *object, kStretch, {0, 5}, {}, caption, 38);
    return object;
}

GameObject* Panel(const std::string& name, GameObject& parent, Vec2 size) {
    GameObject* panel = Element(name, parent, kCentre, {}, size);
    AddImage(*panel, SpriteNames::PANEL, true);
    panel->SetActive(false);
    return panel;
}

// The root stays active. Showing the popup takes two steps: enabling the dimmer's image and
// activating the frame.
Popup MakePopup(const std::string& name, GameObject& canvas, Vec2 panelSize) {
    GameObject* root = Layer(name, canvas);
    auto* dimmer = AddImage(*Layer("blackImage", *root), SpriteNames::PIXEL);
    dimmer->color = kDimmer;
    dimmer->enabled = false;
    return {root, dimmer, Panel("frame", *root, panelSize)};
}

GameObject* Notice(const std::string& name, GameObject& canvas, const std::string& text,
                   engine::Vec2 position) {
    GameObject* notice = Element(name, canvas, kCentre, position, {560, 96});
    // Together with the label, which ignores taps as well, this keeps the notice from blocking
    // what lies under it.
    AddImage(*notice, SpriteNames::PANEL, true)->raycastTarget = false;
    // On a stretched element the size is relative to the parent: -40 makes the text 520 units wide
    // in the 560 wide notice.
    Label("Text", *notice, kStretch, {}, {-40, 0}, text, 30);
    notice->SetActive(false);
    return notice;
}

}  // namespace ui
