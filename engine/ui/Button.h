#pragma once
// A tappable control: a tap that goes down and comes up on it runs onClick (see EventSystem).
// While pressed, or when not interactable, its target image is tinted.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Behaviour<Button> {
public:
    bool interactable = true;
    Ref<Image> targetGraphic;  // empty: the Image on the same object
    Color normalColor = Color::White();
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
    UiEvent<> onClick;

    bool isPressed() const { return pressed_; }
    void Update() override;  // keeps the target's stateTint at the colour of the state

private:
    friend class EventSystem;
    bool pressed_ = false;
};

}  // namespace engine
