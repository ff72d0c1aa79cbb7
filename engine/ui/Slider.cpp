/*
 * Turns drags into a stored number, clamped on each read because minValue and maxValue are public
 * and can change, and mirrors it in the fill image.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

float Slider::value() const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // NaN reads as the low end.
    return value_ >= low ? std::min(value_, high) : low;
}

void Slider::SetValue(float value) {
    // Read through the current range, so a range edit alone raises no event: with 5 stored and
    // maxValue cut to 3, SetValue(3) stays silent.
    const float before = this->value();
    value_ = value;
    const float after = this->value();
    value_ = after;
    SyncFill();
    if (after != before) {
        onValueChanged.Invoke(after);
    }
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) {
        return 0;
    }
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::DragTo(Vec2 screen) {
    const auto placement = PlacementOf(gameObject());
    if (!placement) {
        return;
    }
    const auto inverse = placement->toScreen.Inverse();
    const float width = placement->rect.size().x;
    if (!inverse || width <= 0) {
        return;
    }
    const float t =
        std::clamp((inverse->Apply(screen).x - placement->rect.min.x) / width, 0.0f, 1.0f);
    // A reversed range works too: minValue 10, maxValue 0 and t 0.25 give 7.5.
    SetValue(Lerp(minValue, maxValue, t));
}

void Slider::Update() {
    SyncFill();
}

void Slider::SyncFill() {
    if (Image* fill = fillImage.get()) {
        fill->fillAmount = normalizedValue();
    }
}

}  // namespace engine
