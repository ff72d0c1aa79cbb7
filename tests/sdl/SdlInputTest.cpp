// SDL events to the engine's Input: the mouse as touch 0, duplicate synthetic events dropped,
// the back key, typing into the focused InputField.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/backends/sdl/SdlInput.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/sdl/SdlEvents.h"
#include "tests/support/Harness.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using tessera::test::Finger;
using tessera::test::Key;
using tessera::test::MouseButton;

// Feeds hand-made SDL events to SdlInput and reads the result back from the engine's static Input.
// Every test follows the same order: Handle takes the events in, then ApplyFrame makes them the
// state of one frame, so a second ApplyFrame without events shows what lasts only a frame. Mouse
// positions come in window points and are multiplied by this scale, while fingers come as
// fractions of the screen.
constexpr Vec2 kHighDpi{2, 2};  // two output pixels per window point

class SdlInputTest : public tessera::test::GameTest {
protected:
    // The hint has to be set before SDL_Init, which picks the video driver; the dummy one needs no
    // display. The screen's size is what finger fractions are multiplied by and what y is flipped
    // against.
    SdlInputTest() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        engine::Screen::SetSize(720, 1280);
    }
    ~SdlInputTest() override { SDL_Quit(); }
    engine::SdlInput input;
};

TEST_F(SdlInputTest, MouseIsTouchZeroInOutputPixelsFromTheBottom) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), kHighDpi);
    input.ApplyFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // x is 100 * 2 = 200; y is 40 * 2 = 80 from the top, so 1280 - 80 = 1200 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{200, 1200}));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 40), kHighDpi);
    input.ApplyFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, EachContactIsHandledOnceThoughSdlReportsItTwice) {
    // A finger, and the mouse copy SDL makes of it.
    input.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.25f), kHighDpi);
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 180, 160, SDL_TOUCH_MOUSEID), kHighDpi);
    input.ApplyFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // 0.5 * 720 = 360 and 1280 - 0.25 * 1280 = 960. The mouse copy at (180, 160) points lands on
    // the same pixel, so the count is what shows it was dropped.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{360, 960}));
    // The mouse, and the touch copy SDL makes of it with SDL_HINT_MOUSE_TOUCH_EVENTS.
    input.Handle(Finger(SDL_FINGERUP, 0.5f, 0.25f), kHighDpi);
    input.ApplyFrame();
    // The first frame reports the finger's end, the second clears it, so the single touch counted
    // below can only be the mouse's.
    input.ApplyFrame();
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), kHighDpi);
    input.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), kHighDpi);
    input.ApplyFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The mouse gives (20, 1260), whereas the copy at a tenth of the screen would give (72, 1152),
    // so the position shows which one was kept.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{20, 1260}));
}

TEST_F(SdlInputTest, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        input.Handle(Key(key), kHighDpi);
        input.ApplyFrame();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << key;
        input.ApplyFrame();
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << key;
    }
    // With no field focused, T reaches the game; the next test expects the opposite.
    input.Handle(Key(SDL_SCANCODE_T), kHighDpi);
    input.ApplyFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::T));
}

TEST_F(SdlInputTest, TypingGoesToTheFocusedFieldNotToTheGame) {
    auto* field = engine::GameObject::Create("field")->AddComponent<engine::InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended = text; });
    field->ActivateInputField();
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "Tx");
    input.Handle(typed, kHighDpi);
    // A key press reaches the input both as text and as a key. The T key must not type a second
    // letter, and backspace removes the x, which leaves "T".
    input.Handle(Key(SDL_SCANCODE_T), kHighDpi);
    input.Handle(Key(SDL_SCANCODE_BACKSPACE), kHighDpi);
    input.ApplyFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::T));
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_EQ(field->text(), "T");
    input.Handle(Key(SDL_SCANCODE_RETURN), kHighDpi);
    input.ApplyFrame();
    EXPECT_EQ(ended, "T");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
