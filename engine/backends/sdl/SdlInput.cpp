/*
 * Gathers SDL events between frames and hands them to the engine as one frame of input. Handle
 * turns mouse and finger events into contacts in touches_, and key presses into entries of
 * keysDown_ or edits of the focused input field. TakeFrame then empties keysDown_ and adds the
 * keys SDL reports as held, so a frame's events have to be handled before its ApplyFrame.
 * Positions leave here in screen pixels counted from the bottom.
 */
#include "engine/backends/sdl/SdlInput.h"

#include <optional>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace engine {

namespace {

constexpr std::int64_t kMouseSource = -1;  // SDL finger ids are never negative

struct KeyBinding {
    SDL_Scancode scancode;
    KeyCode key;
    bool whileTyping;  // still delivered while an InputField is being edited
};

// Several scancodes may share one key: both Return keys give KeyCode::Return, and the sets they go
// into keep a single entry.
constexpr KeyBinding kBindings[] = {
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape, true},
    {SDL_SCANCODE_AC_BACK, KeyCode::Escape, true},
    {SDL_SCANCODE_T, KeyCode::T, false},
    {SDL_SCANCODE_X, KeyCode::X, false},
    {SDL_SCANCODE_P, KeyCode::P, false},
    {SDL_SCANCODE_E, KeyCode::E, false},
    {SDL_SCANCODE_SPACE, KeyCode::Space, false},
    {SDL_SCANCODE_RETURN, KeyCode::Return, false},
    {SDL_SCANCODE_KP_ENTER, KeyCode::Return, false},
    {SDL_SCANCODE_F11, KeyCode::F11, true},
};

// While typing, T is refused here and reaches the field through SDL_TEXTINPUT instead, yet Escape
// still gets through.
std::optional<KeyCode> Bound(SDL_Scancode scancode, bool typing) {
    for (const KeyBinding& binding : kBindings) {
        if (binding.scancode == scancode && (binding.whileTyping || !typing)) {
            return binding.key;
        }
    }
    return std::nullopt;
}

InputField* Editing() {
    return EventSystem::current().focusedInputField();
}

}  // namespace

// SDL counts y down from the top, the engine up from the bottom. On a screen 1280 pixels high with
// 2 pixels a point, y = 100 becomes 1280 - 200 = 1080.
Vec2 SdlInput::FromWindow(int x, int y, Vec2 pixelsPerPoint) {
    return {x * pixelsPerPoint.x, Screen::height() - y * pixelsPerPoint.y};
}

void SdlInput::Handle(const SDL_Event& event, Vec2 pixelsPerPoint) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                const Vec2 at = FromWindow(event.button.x, event.button.y, pixelsPerPoint);
                event.type == SDL_MOUSEBUTTONDOWN ? touches_.Down(kMouseSource, at)
                                                  : touches_.Up(kMouseSource, at);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                touches_.Move(kMouseSource,
                              FromWindow(event.motion.x, event.motion.y, pixelsPerPoint));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;
            }
            // Finger positions are fractions of the window.
            const Vec2 at{event.tfinger.x * Screen::width(),
                          (1 - event.tfinger.y) * Screen::height()};
            const std::int64_t source = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) {
                touches_.Down(source, at);
            } else if (event.type == SDL_FINGERUP) {
                touches_.Up(source, at);
            } else {
                touches_.Move(source, at);
            }
            break;
        }
        case SDL_KEYDOWN:
            HandleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            if (InputField* field = Editing()) {
                field->AppendText(event.text.text);
            }
            break;
        default:
            break;
    }
}

// Editing keys are handled before the repeat test, so a held Backspace goes on deleting.
void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
    InputField* field = Editing();
    if (field && key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
        field->DeleteLastCharacter();
    } else if (field && (key.keysym.scancode == SDL_SCANCODE_RETURN ||
                         key.keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
        field->DeactivateInputField();
        return;  // this Return finished the editing; the game does not see it
    }
    // A held key counts as pressed once; its later frames come from the keyboard state in
    // TakeFrame.
    if (key.repeat) {
        return;
    }
    if (const auto bound = Bound(key.keysym.scancode, field != nullptr)) {
        keysDown_.insert(*bound);
    }
}

void SdlInput::ApplyFrame() {
    Frame frame = TakeFrame();
    Input::SetFrame(std::move(frame.touches), std::move(frame.keysDown), std::move(frame.keysHeld));
}

SdlInput::Frame SdlInput::TakeFrame() {
    const bool typing = Editing() != nullptr;
    // Starting from the presses keeps a key that went down and up between two frames held for one
    // frame.
    std::set<KeyCode> held = keysDown_;
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    for (const KeyBinding& binding : kBindings) {
        if (state[binding.scancode] && (binding.whileTyping || !typing)) {
            held.insert(binding.key);
        }
    }
    Frame frame{touches_.NextFrame(), std::exchange(keysDown_, {}), std::move(held)};
    // SDL is called only when its state differs from the field's, not on each frame.
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        typing ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    return frame;
}

}  // namespace engine
