// Buttons, sliders, input fields and the scroll view, driven by scripted touches.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/support/CaseName.h"
#include "tests/support/UiTap.h"
#include "tests/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::TouchPhase;
using engine::Vec2;
using tessera::test::TapUi;
using tessera::test::UiScreenCentre;

// Drives controls one touch event per frame: Touch queues the event and steps a frame, so its
// effects can be checked on the next line. Buttons from MakeButton all count into the same
// `clicks`.
class ControlsTest : public tessera::test::UiTest {
protected:
    void Touch(TouchPhase phase, Vec2 at) {
        backend().QueueTouch(phase, at);
        Frames(1);
    }
    Button* MakeButton(const std::string& name, const tessera::test::Layout& layout = {}) {
        auto* button = Picture(name, layout)->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        return button;
    }
    int clicks = 0;
};

TEST_F(ControlsTest, TapOnButtonOrItsLabelClicksOnce) {
    Button* button = MakeButton("ok");
    TapUi(backend(), button->gameObject());
    EXPECT_EQ(clicks, 1);

    // The label is a child lying over the button, so the finger meets the label first and the
    // click has to reach the button above it in the hierarchy.
    auto* label = Element("label", {}, &button->gameObject());
    label->AddComponent<engine::Text>()->text = "OK";
    TapUi(backend(), *label);
    EXPECT_EQ(clicks, 2);
    // Idle frames after the release must not repeat the click.
    Frames(3);
    EXPECT_EQ(clicks, 2);
}

// One way for a tap to come to nothing: `beforeDown` runs before the finger lands, `beforeUp`
// while it is held down.
struct NoClickCase {
    const char* name;
    std::function<void(Button&)> beforeDown;
    Vec2 downAt, upAt;  // (0, 0): the button's centre
    std::function<void(Button&)> beforeUp;
};

class ButtonNoClickTest : public ControlsTest, public ::testing::WithParamInterface<NoClickCase> {};

TEST_P(ButtonNoClickTest, DoesNotClick) {
    const NoClickCase& c = GetParam();
    Button* button = MakeButton("b");
    // Measured before the case changes anything, so a hidden or covered button is still touched
    // where it was.
    const Vec2 centre = UiScreenCentre(button->gameObject());
    // A zero point stands for the centre, so no case can touch the screen at (0, 0) itself.
    auto or_centre = [&](Vec2 p) { return p == Vec2{} ? centre : p; };
    c.beforeDown(*button);
    Touch(TouchPhase::Began, or_centre(c.downAt));
    c.beforeUp(*button);
    Touch(TouchPhase::Ended, or_centre(c.upAt));
    EXPECT_EQ(clicks, 0);
}

const auto kNothing = [](Button&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonNoClickTest,
    ::testing::Values(
        NoClickCase{"ReleasedElsewhere", kNothing, {}, {50, 50}, kNothing},
        NoClickCase{"PressedElsewhere", kNothing, {50, 50}, {}, kNothing},
        NoClickCase{"NotInteractable", [](Button& b) { b.interactable = false; }, {}, {}, kNothing},
        NoClickCase{
            "TurnedOffWhileHeld", kNothing, {}, {}, [](Button& b) { b.interactable = false; }},
        NoClickCase{"HiddenWhileHeld",
                    kNothing,
                    {},
                    {},
                    [](Button& b) { b.gameObject().SetActive(false); }},
        NoClickCase{"CoveredBeforeTheTap",
                    [](Button& b) {
                        // Created after the button under the same parent, the cover is the later
                        // sibling and lies on top, so its image takes the touch.
                        auto* cover = GameObject::Create("cover", b.transform().parent());
                        cover->AddComponent<engine::RectTransform>()->sizeDelta = {300, 300};
                        cover->AddComponent<engine::Image>();
                    },
                    {},
                    {},
                    kNothing}),
    [](const auto& info) { return info.param.name; });

TEST_F(ControlsTest, PressedAndDisabledButtonsTintTheirImage) {
    Button* button = MakeButton("b");
    // A reference, so each check below reads the image's present tint and not a copy from before
    // the press.
    const auto& tint = button->gameObject().GetComponent<engine::Image>()->stateTint;
    const Vec2 centre = UiScreenCentre(button->gameObject());
    Touch(TouchPhase::Began, centre);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(tint, button->pressedColor);
    Touch(TouchPhase::Ended, centre);
    EXPECT_EQ(tint, button->normalColor);
    button->interactable = false;
    // Unlike a touch, setting the flag steps no frame, so one is run before the disabled tint is
    // checked.
    Frames(1);
    EXPECT_EQ(tint, button->disabledColor);
}

TEST_F(ControlsTest, HandlersMayDestroyTheButtonAndClearTheList) {
    Button* button = MakeButton("b");
    // Added after MakeButton's own counter, so it runs between two counting listeners: the clicks
    // before and after it make the 2 expected below.
    button->onClick.AddListener([button] {
        button->onClick.RemoveAllListeners();
        engine::Destroy(&button->gameObject());
    });
    button->onClick.AddListener([this] { ++clicks; });  // runs: the list was copied
    TapUi(backend(), button->gameObject());
    EXPECT_EQ(clicks, 2);
    // The destroyed button must also be gone from raycasts, or it would go on catching touches in
    // the middle of the screen.
    EXPECT_EQ(engine::EventSystem::current().RaycastTop({360, 640}), nullptr);
}

// Records, in its Update, whether the UI holds the touch that began this frame.
class WorldTouchProbe : public engine::Behaviour<WorldTouchProbe> {
public:
    std::vector<bool> overUi;
    void Update() override {
        // Only the frame of the touch down is recorded, so the four touches of the test below
        // leave two entries.
        if (engine::Input::touchCount() > 0 &&
            engine::Input::GetTouch(0).phase == TouchPhase::Began) {
            overUi.push_back(engine::EventSystem::current().IsPointerOverUI());
        }
    }
};

// The answer has to be ready before Update runs in the same frame; otherwise game code would take
// a tap on the panel for one on the world. The touch at (50, 50) misses the panel and gives false.
TEST_F(ControlsTest, PointerOverUiIsKnownInTheFrameTheTouchBegins) {
    Picture("panel");
    auto* probe = GameObject::Create("probe")->AddComponent<WorldTouchProbe>();
    Touch(TouchPhase::Began, {360, 640});
    Touch(TouchPhase::Ended, {360, 640});
    Touch(TouchPhase::Began, {50, 50});
    Touch(TouchPhase::Ended, {50, 50});
    EXPECT_EQ(probe->overUi, (std::vector<bool>{true, false}));
}

struct SliderCase {
    float min, max, set;
    float value, normalized;
};

// Runs each SliderCase: `set` goes in, and the clamped value and its share of the range are
// expected back.
class SliderValueTest : public ControlsTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValueTest, ClampsValueAndFillsTheBar) {
    const SliderCase& c = GetParam();
    auto* slider = Element("slider")->AddComponent<engine::Slider>();
    auto* fill = Picture("fill", {}, &slider->gameObject())->GetComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    slider->fillImage = fill;
    // The range is set before the value, so SetValue clamps against the case's own limits.
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized);
    EXPECT_FLOAT_EQ(fill->fillAmount, c.normalized);
}

// In the range 10 to 20, 15 gives (15 - 10) / 10 = 0.5. NaN falls back to the minimum, and the
// empty range 5 to 5 must give 0 and not the NaN of 0 / 0.
INSTANTIATE_TEST_SUITE_P(Cases, SliderValueTest,
                         ::testing::Values(SliderCase{0, 1, 0.25f, 0.25f, 0.25f},
                                           SliderCase{0, 1, 1.5f, 1, 1}, SliderCase{0, 1, -2, 0, 0},
                                           SliderCase{10, 20, 15, 15, 0.5f},
                                           SliderCase{10, 20, std::nanf(""), 10, 0},
                                           SliderCase{5, 5, 7, 5, 0}),
                         [](const auto& info) {
                             // GoogleTest needs a distinct name for each case, so the name is
                             // built from all three inputs.
                             return tessera::test::CaseName("Min", info.param.min, "Max",
                                                            info.param.max, "Set", info.param.set);
                         });

TEST_F(ControlsTest, SliderNotifiesOnlyRealChangesAndFollowsADrag) {
    // 400 wide around x = 360, the slider spans 160 to 560, so a touch at 260 means (260 - 160) /
    // 400 = 0.25.
    auto* slider = Picture("slider", {.sizeDelta = {400, 40}})->AddComponent<engine::Slider>();
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    slider->SetValue(2);
    slider->SetValue(3);                    // still clamped to 1: no news
    Touch(TouchPhase::Began, {260, 640});   // a quarter of the way along 160..560
    Touch(TouchPhase::Moved, {1000, 640});  // past the right end
    Touch(TouchPhase::Ended, {1000, 640});
    // The 1 comes from SetValue(2) after clamping, 0.25 from the touch down and the last 1 from
    // the drag past the end. The release at the same place adds nothing.
    EXPECT_EQ(changes, (std::vector<float>{1, 0.25f, 1}));
}

// The field keeps whatever was set; the clamp is applied on reading. NaN must come out as 0, which
// a plain min and max may not ensure.
TEST(FillAmountTest, DrawsClampedToZeroOne) {
    engine::Image image;
    for (auto [set, drawn] : std::vector<std::pair<float, float>>{
             {0.3f, 0.3f}, {-1, 0}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}}) {
        image.fillAmount = set;
        EXPECT_FLOAT_EQ(image.ClampedFillAmount(), drawn) << set;
    }
}

TEST_F(ControlsTest, InputFieldKeepsTheCharacterLimitInCodePoints) {
    auto* field = Picture("name")->AddComponent<engine::InputField>();
    field->characterLimit = 3;
    std::vector<std::string> changes;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    // The literal is split because a hex escape takes all hex digits that follow: "\xB1bc" would
    // be read as one escape. The text has four code points in five bytes, and the limit of 3 keeps
    // "a\xC3\xB1" and "b", four bytes.
    field->SetText(
        "a\xC3\xB1"
        "bc");               // "añbc"
    field->AppendText("d");  // already full: no change
    field->DeleteLastCharacter();
    field->DeleteLastCharacter();  // removes the two bytes of "ñ" together
    // Three changes from four calls: the shortened SetText and the two deletions. The refused
    // append must not notify.
    EXPECT_EQ(changes, (std::vector<std::string>{"a\xC3\xB1"
                                                 "b",
                                                 "a\xC3\xB1", "a"}));
}

TEST_F(ControlsTest, InputFieldEditsFromATapUntilATapElsewhere) {
    auto* field = Picture("name", {.sizeDelta = {300, 60}})->AddComponent<engine::InputField>();
    auto* shown = Element("text", {}, &field->gameObject())->AddComponent<engine::Text>();
    // The text lies over the field, so it is taken out of raycasts and the tap lands on the
    // field's own picture.
    shown->raycastTarget = false;
    auto* hint = Element("placeholder", {}, &field->gameObject());
    field->textComponent = shown;
    field->placeholder = hint;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Frames(1);
    EXPECT_TRUE(hint->activeSelf());

    TapUi(backend(), field->gameObject());
    EXPECT_TRUE(field->isFocused());
    // Focus alone hides the placeholder, even though the text is still empty.
    EXPECT_FALSE(hint->activeSelf());
    field->AppendText("Ann");
    Frames(1);
    // The bar is a caret that exists only in the shown text; onEndEdit below receives plain "Ann".
    EXPECT_EQ(shown->text, "Ann|");

    TapUi(backend(), field->gameObject());  // a second tap on the field keeps editing
    // Tapping the field again must not count as leaving it, so no end of edit has been reported
    // yet.
    EXPECT_TRUE(ended.empty());
    Touch(TouchPhase::Began, {50, 50});
    Touch(TouchPhase::Ended, {50, 50});
    EXPECT_FALSE(field->isFocused());
    // Exactly one report, made when the touch outside takes the focus away.
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(shown->text, "Ann");
}

class ScrollTest : public ControlsTest {
protected:
    // A 200-unit view (y 540..740) over 400 units of content hung from its top edge.
    ScrollTest() {
        view = Picture("view", {.sizeDelta = {400, 200}})->AddComponent<engine::ScrollRect>();
        // Hung from the top edge, the content has anchoredPosition.y equal to the distance
        // scrolled: 0 at the top and 400 - 200 = 200 at the bottom. The normalized position runs
        // the other way, from 1 down to 0.
        content = Element("content",
                          {.anchorMin = {0, 1},
                           .anchorMax = {1, 1},
                           .pivot = {0.5f, 1},
                           .sizeDelta = {0, 400}},
                          &view->gameObject())
                      ->GetComponent<engine::RectTransform>();
        view->content = content;
    }
    engine::ScrollRect* view;
    engine::RectTransform* content;
};

TEST_F(ScrollTest, DragScrollsWithinRangeAndCancelsTheButtonUnderTheFinger) {
    auto* row =
        Picture(
            "row",
            {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 50}},
            &content->gameObject())
            ->AddComponent<Button>();
    row->onClick.AddListener([this] { ++clicks; });
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);

    // The row is 50 high under the view's top edge at 740, so it covers 690 to 740.
    Touch(TouchPhase::Began, {360, 720});  // on the top row
    Touch(TouchPhase::Moved, {360, 820});  // the finger pushes the list up by 100
    // 100 of the 200 units of range are scrolled, so 1 - 100 / 200 = 0.5 remains.
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.5f);
    // The drag takes the press away from the row, which is why the release below does not click.
    EXPECT_FALSE(row->isPressed());
    Touch(TouchPhase::Moved, {360, 1100});  // far past the end: stops at the bottom
    Touch(TouchPhase::Ended, {360, 1100});
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
    // The finger moved 380 in all, but the content stops at its range of 200.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
    EXPECT_EQ(clicks, 0);

    // Back at the top, the row is inside the view again and can be tapped.
    view->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    TapUi(backend(), row->gameObject());  // a tap without a drag still clicks
    EXPECT_EQ(clicks, 1);
}

}  // namespace
