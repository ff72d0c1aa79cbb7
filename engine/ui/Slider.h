#pragma once
// A horizontal bar with a value between minValue and maxValue, shown by a filled image and
// set by dragging along the slider's rectangle (left: minValue, right: maxValue).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Behaviour<Slider> {
public:
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
    Ref<Image> fillImage;  // its fillAmount follows normalizedValue()
    UiEvent<float> onValueChanged;

    float value() const;            // always within [minValue, maxValue]
    void SetValue(float value);     // clamped; onValueChanged when the value changes
    float normalizedValue() const;  // 0 at minValue, 1 at maxValue (0 when the range is empty)
    // Sets the value from a screen point over the slider's rectangle (a drag).
    void DragTo(Vec2 screen);

    void Update() override;  // keeps the fill in step when the range or the image changed

private:
    void SyncFill();
    float value_ = 0;
};

}  // namespace engine
