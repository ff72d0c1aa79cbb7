/*
 * Turns the frame's touches into presses, drags and clicks on UI controls. Process copies the
 * touches, rebuilds the set of fingers over the UI, drops presses whose finger is gone, then
 * handles each touch by its phase. A Press, kept per finger id from Begin until the finger lifts,
 * carries what the later steps need; a drag that starts scrolling empties its button and field, so
 * End finds nothing to click. Each raycast sees the UI as it stands at that moment, after any
 * changes made by handlers of earlier touches.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

bool IsRaycastTarget(const GameObject& object) {
    const auto* image = object.GetComponent<Image>();
    if (image && image->enabled && image->raycastTarget) {
        return true;
    }
    // A disabled or non-target Image does not settle it: a Text on the same object can still take
    // the touch.
    const auto* text = object.GetComponent<Text>();
    return text && text->enabled && text->raycastTarget;
}

template <class T>
T* EnabledOn(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->enabled ? component : nullptr;
}

// The control a tap on `hit` presses: the nearest Button, Slider or InputField at or above it.
GameObject* PressTargetOf(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        // A disabled control is passed over and the walk goes on upwards, but one that is enabled
        // and not interactable still stops it, so a tap on it never presses a control further up.
        if (EnabledOn<Button>(o) || EnabledOn<Slider>(o) || EnabledOn<InputField>(o)) {
            return &o;
        }
    }
    return nullptr;
}

ScrollRect* ScrollAbove(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (auto* scroll = EnabledOn<ScrollRect>(t->gameObject())) {
            return scroll;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem& EventSystem::current() {
    static EventSystem system;
    return system;
}

GameObject* EventSystem::RaycastTop(Vec2 screen) const {
    GameObject* top = nullptr;
    VisitUi([&](GameObject& object, const UiPlacement& placement, const UiRect* clip) {
        if ((!clip || clip->Contains(screen)) && IsRaycastTarget(object) &&
            placement.ContainsScreenPoint(screen)) {
            // Later elements are drawn on top, so each match replaces the one before and the visit
            // has to run to its end.
            top = &object;
        }
    });
    return top;
}

InputField* EventSystem::focusedInputField() const {
    return focused_.get();
}

void EventSystem::Focus(InputField* field) {
    focused_ = field;
}

void EventSystem::Process() {
    const int count = Input::touchCount();
    std::vector<Touch> touches;
    touches.reserve(count);
    for (int i = 0; i < count; ++i) {
        touches.push_back(Input::GetTouch(i));
    }
    // Filled before any handler runs, so the answer for a finger does not depend on what this
    // frame's taps change.
    overUi_.clear();
    for (const Touch& touch : touches) {
        if (RaycastTop(touch.position)) {
            overUi_.insert(touch.fingerId);
        }
    }
    // Fingers the backend no longer reports are let go without a click.
    std::erase_if(presses_, [&](const auto& entry) {
        for (const Touch& touch : touches) {
            if (touch.fingerId == entry.first) {
                return false;
            }
        }
        Release(entry.second);
        return true;
    });
    // Handlers may change the UI (or reset the engine): each step looks its press up again.
    for (const Touch& touch : touches) {
        switch (touch.phase) {
            case TouchPhase::Began:
                Begin(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (auto it = presses_.find(touch.fingerId); it != presses_.end()) {
                    // Move works on a copy because a scroll handler may clear the map; the copy is
                    // written back only if the finger still has a press.
                    Press press = it->second;
                    Move(press, touch.position);
                    if (auto now = presses_.find(touch.fingerId); now != presses_.end()) {
                        now->second = press;
                    }
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (auto it = presses_.find(touch.fingerId); it != presses_.end()) {
                    const Press press = it->second;
                    // The entry goes before onClick can run, so a handler that resets the map
                    // leaves nothing dangling here. A cancelled touch stops after the release,
                    // without a click.
                    presses_.erase(it);
                    Release(press);
                    if (touch.phase == TouchPhase::Ended) {
                        End(press, touch.position);
                    }
                }
                break;
        }
    }
}

void EventSystem::Begin(int fingerId, Vec2 position) {
    if (auto it = presses_.find(fingerId); it != presses_.end()) {
        Release(it->second);  // a Began without the Ended before it
        presses_.erase(it);
    }
    GameObject* hit = RaycastTop(position);
    GameObject* target = PressTargetOf(hit);
    Press press;
    press.start = press.last = position;
    // Kept even when no control is pressed, so a drag that begins on plain content still scrolls.
    press.scroll = ScrollAbove(hit);
    if (target) {
        if (auto* button = target->GetComponent<Button>(); button && button->interactable) {
            press.button = button;
            button->pressed_ = true;
        }
        if (auto* slider = target->GetComponent<Slider>(); slider && slider->interactable) {
            press.slider = slider;
        }
        if (auto* field = target->GetComponent<InputField>(); field && field->interactable) {
            press.field = field;
        }
    }
    // A press on empty space, or on a field that is not interactable, leaves press.field empty and
    // so also ends the editing.
    if (InputField* editing = focused_.get(); editing && press.field != editing) {
        editing->DeactivateInputField();
    }
    presses_[fingerId] = press;
    // The slider gets the touch point at once, without waiting for the finger to move.
    if (Slider* slider = press.slider.get()) {
        slider->DragTo(position);
    }
}

void EventSystem::Move(Press& press, Vec2 position) {
    // A pressed slider takes the whole drag, so a scroll view around it stays still.
    if (Slider* slider = press.slider.get()) {
        slider->DragTo(position);
    } else if (ScrollRect* scroll = press.scroll.get()) {
        // The distance is a straight line from the start, so sideways movement counts too: (6, 8)
        // is 10 pixels and starts the drag. From then on the drag lasts until the finger lifts,
        // even if it comes back.
        if (!press.dragging && (position - press.start).Length() >= kDragThreshold) {
            press.dragging = true;
            // Has to come before the resets, since it reaches the button through the press to
            // clear its pressed state.
            Release(press);
            press.button.Reset();
            press.field.Reset();
        }
        if (press.dragging) {
            const auto placement = PlacementOf(scroll->gameObject());
            const float scale = placement ? placement->VerticalScale() : 0;
            if (scale > 0) {
                // Pixels become canvas units: 30 pixels at scale 1.5 scroll by 20. Only the
                // movement since the last step counts, so the view does not jump by the threshold
                // when a drag starts.
                scroll->ScrollBy((position.y - press.last.y) / scale);
            }
        }
    }
    press.last = position;
}

void EventSystem::End(const Press& press, Vec2 position) {
    if (!press.button && !press.field) {
        return;
    }
    // The controls are compared, not the graphics hit, so a finger may come up on another child of
    // the same button.
    GameObject* target = PressTargetOf(RaycastTop(position));
    if (Button* button = press.button.get(); button && target == &button->gameObject() &&
                                             button->interactable && button->isActiveAndEnabled()) {
        button->onClick.Invoke();
    } else if (InputField* field = press.field.get(); field && target == &field->gameObject() &&
                                                      field->interactable &&
                                                      field->isActiveAndEnabled()) {
        field->ActivateInputField();
    }
}

void EventSystem::Release(const Press& press) {
    if (Button* button = press.button.get()) {
        button->pressed_ = false;
    }
}

void EventSystem::Reset() {
    presses_.clear();
    overUi_.clear();
    // Focus is dropped directly, so onEndEdit does not run.
    focused_.Reset();
}

void ProcessUiEvents() {
    EventSystem::current().Process();
}

void ResetUiEvents() {
    EventSystem::current().Reset();
}

}  // namespace engine
