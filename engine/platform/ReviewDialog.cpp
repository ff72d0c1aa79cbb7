/*
 * Builds the dialog as a tree of objects under a canvas of its own: a dimmer over the whole
 * screen, a panel on it, and on the panel the message and two buttons. Both buttons end in the
 * same closing step, which destroys the tree and then reports to the caller at most once.
 */
#include "engine/platform/ReviewDialog.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr int kOverEverything = 1000;  // canvas sorting order
constexpr Vec2 kPanelSize{600, 360};
constexpr Vec2 kButtonSize{250, 100};
constexpr float kButtonsY = -90;
// The buttons sit at plus and minus this, 270 apart; being 250 wide, they leave a gap of 20.
constexpr float kButtonsX = 135;
constexpr float kMessageY = 60;
constexpr float kCaptionLift = 5;  // a button's caption sits on its face, above its lip
constexpr int kMessageFont = 36;
constexpr int kButtonFont = 32;

const Color kDimmer{0, 0, 0, 0.6f};
const Color kPanel{0.16f, 0.14f, 0.3f, 1};
const Color kRateButton{1, 0.72f, 0.2f, 1};
const Color kLaterButton{0.45f, 0.43f, 0.6f, 1};

GameObject* Element(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

// The picture named `sprite` as a nine-slice, or without it a rectangle of `plain`.
void Paint(GameObject& object, const std::string& sprite, Color plain) {
    auto* image = object.AddComponent<Image>();
    // An empty name skips the lookup, and a name that finds no picture ends in the plain colour
    // too, so missing art still leaves a visible shape. With a picture, the image's colour is left
    // untouched.
    if (SpritePtr picture = sprite.empty() ? nullptr : Resources::GetSprite(sprite)) {
        image->sprite = std::move(picture);
        image->type = Image::Type::Sliced;
        return;
    }
    image->color = plain;
}

Text* AddText(GameObject& object, const std::string& text, int fontSize) {
    auto* label = object.AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    // The caption lies over its button and would otherwise catch the tap meant for it.
    label->raycastTarget = false;
    return label;
}

void AddButton(const std::string& name, GameObject& panel, float x, const std::string& sprite,
               Color plain, const std::string& caption, std::function<void()> onClick) {
    GameObject* object = Element(name, panel, {x, kButtonsY}, kButtonSize);
    Paint(*object, sprite, plain);
    object->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
    AddText(*Element("Caption", *object, {0, kCaptionLift}, kButtonSize), caption, kButtonFont);
}

}  // namespace

GameObject* ShowReviewDialog(const std::string& prompt, const ReviewDialogArt& art,
                             std::function<void()> closed) {
    GameObject* root = GameObject::Create(kReviewDialogName);
    root->AddComponent<Canvas>()->sortingOrder = kOverEverything;
    // Keeps the dialog and its pending answer alive when another scene is loaded.
    DontDestroyOnLoad(root);

    GameObject* dimmer = GameObject::Create("Dimmer", &root->transform());
    auto* cover = dimmer->AddComponent<RectTransform>();
    // Anchors in opposite corners with no extra size stretch the dimmer over its parent, whatever
    // the screen's size.
    cover->anchorMin = {0, 0};
    cover->anchorMax = {1, 1};
    cover->sizeDelta = {};
    dimmer->AddComponent<Image>()->color = kDimmer;  // takes the taps meant for the game

    GameObject* panel = Element("Panel", *dimmer, {}, kPanelSize);
    Paint(*panel, art.panel, kPanel);
    AddText(*Element("Message", *panel, {0, kMessageY}, {kPanelSize.x - 60, 120}), prompt,
            kMessageFont);

    // Either button closes the dialog once; the shared state outlives a double tap.
    auto close = std::make_shared<std::function<void()>>(std::move(closed));
    // Tested before use in finish, so a tap that arrives after the dialog has gone does nothing.
    Ref<GameObject> dialog(root);
    auto finish = [close, dialog] {
        if (!dialog) {
            return;
        }
        Destroy(dialog.get());
        // The exchange empties the shared function before the call, so a second run through either
        // button's copy of finish finds nothing to call. An empty closed is skipped in the same
        // way. The function runs from the local done and so does not depend on the closure that
        // held it.
        if (auto done = std::exchange(*close, {})) {
            done();
        }
    };
    // The link is opened before finish, so closed runs after the request to open it.
    AddButton("Rate", *panel, kButtonsX, art.rateButton, kRateButton, "RATE", [finish] {
        Platform().OpenURL(Settings::Get("link_rate", ""));
        finish();
    });
    AddButton("Later", *panel, -kButtonsX, art.laterButton, kLaterButton, "NOT NOW", finish);
    // A caller that destroys this object itself gets no call to closed, which runs only from a
    // button.
    return root;
}

}  // namespace engine
