/*
 * Recomputes the target image's tint on each update; not being interactable wins over being
 * pressed.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::Update() {
    Image* target = targetGraphic ? targetGraphic.get() : gameObject().GetComponent<Image>();
    if (!target) {
        return;
    }
    target->stateTint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
