#pragma once
// Taps on the screen-space UI. The engine runs it once a frame after the touches of the frame
// are set and before any Start or Update (see Engine.h), in every backend:
//   - a touch that begins finds the topmost raycast-target graphic under it (UI is drawn over
//     the world; later canvases, later siblings and children are on top) and presses the
//     nearest Button, Slider or InputField at or above that graphic;
//   - a Slider follows the finger; inside a ScrollRect a drag past kDragThreshold scrolls the
//     view and cancels the press;
//   - a touch that ends over the same pressed Button (still interactable) runs its onClick; over
//     the same InputField it starts editing that field. A touch that begins anywhere else ends
//     the editing of the focused field.
// Game code asks IsPointerOverUI() to ignore world touches the UI takes.

#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class Slider;
class ScrollRect;
class InputField;

class EventSystem {
public:
    static constexpr float kDragThreshold = 10;  // screen pixels

    static EventSystem& current();

    // The topmost active, enabled raycast-target Image or Text under a screen point, or nullptr.
    GameObject* RaycastTop(Vec2 screen) const;
    // Whether the touch `fingerId` of this frame is over a raycast target.
    bool IsPointerOverUI(int fingerId = 0) const { return overUi_.contains(fingerId); }

    InputField* focusedInputField() const;
    void Focus(InputField* field);  // nullptr: none (InputField calls this)

    void Process();  // once a frame (the engine calls it)
    void Reset();    // forgets presses and focus (Engine::Reset)

private:
    struct Press {
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<InputField> field;
        Ref<ScrollRect> scroll;
        Vec2 start;
        Vec2 last;
        bool dragging = false;
    };

    void Begin(int fingerId, Vec2 position);
    void Move(Press& press, Vec2 position);
    void End(const Press& press, Vec2 position);
    static void Release(const Press& press);

    std::map<int, Press> presses_;
    std::set<int> overUi_;
    Ref<InputField> focused_;
};

// The engine's frame hooks.
void ProcessUiEvents();
void ResetUiEvents();

}  // namespace engine
