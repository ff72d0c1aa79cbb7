#include "scenes/SharedPopups.h"

#include <functional>
#include <string>
#include <utility>

#include "board/PlayerComfort.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "scenes/UiKit.h"
#include "scenes/art/SpriteNames.h"
#include "screens/ButtonClickEffect.h"
#include "screens/Setting.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace ui;

// Fits a 720 x 1280 screen (1351 canvas units high) with room for the pulse's swell.
constexpr Vec2 kPanel{600, 1140};
constexpr float kToggleSide = 120;
constexpr float kToggleY = 380;
constexpr float kLinkSide = 96;
constexpr float kLinkY = 220;
constexpr float kLinkStep = 140;
constexpr float kCaptionBelow = 72;
constexpr int kCaptionSize = 18;
// The comfort settings: one row each, a caption on the left and its control on the right.
constexpr float kRowY = 60;
constexpr float kRowStep = 92;
constexpr float kRowWidth = 500;
constexpr float kChoiceWidth = 170;
constexpr float kChoiceHeight = 70;
constexpr Vec2 kLiftBar{190, 36};
constexpr float kLiftBarX = 60;
constexpr int kRowCaptionSize = 26;
constexpr float kRowCaptionWidth = 310;  // "REFRESH BUTTON" on one line
constexpr float kResumeY = -260;
constexpr float kRestartY = -385;

// A switch: the "on" picture with the "off" one laid over it while the setting is off.
engine::Image* Toggle(const char* name, GameObject& frame, float x, const char* on, const char* off,
                      std::function<void()> onClick) {
    GameObject* button =
        IconButton(name, frame, kCentre, {x, kToggleY}, on, std::move(onClick), kToggleSide);
    auto* offLook = Layer("Off", *button)->AddComponent<engine::Image>();
    offLook->sprite = engine::Resources::GetSprite(off);
    offLook->raycastTarget = false;
    return offLook;
}

// A round button with its caption under it.
void Link(const char* name, GameObject& frame, int slot, const char* icon, const char* caption,
          std::function<void()> onClick) {
    const float x = (slot - 1.5f) * kLinkStep;
    IconButton(name, frame, kCentre, {x, kLinkY}, icon, std::move(onClick), kLinkSide);
    Label(std::string(name) + "Caption", frame, kCentre, {x, kLinkY - kCaptionBelow},
          {kLinkStep, 30}, caption, kCaptionSize, kSoftInk);
}

float RowY(int row) {
    return kRowY - row * kRowStep;
}

// A row's caption, left-aligned.
void RowCaption(const char* name, GameObject& frame, int row, const char* caption) {
    Label(name, frame, kCentre, {-kRowWidth / 2 + kRowCaptionWidth / 2, RowY(row)},
          {kRowCaptionWidth, kChoiceHeight}, caption, kRowCaptionSize, kSoftInk)
        ->alignment = engine::TextAnchor::MiddleLeft;
}

// A setting with two values: a small pill at the right of its row naming the current one; a
// tap switches to the other. Returns the caption the popup keeps up to date.
engine::Text* Choice(const char* name, GameObject& frame, int row, const char* caption,
                     std::function<void()> onClick) {
    RowCaption((std::string(name) + "Caption").c_str(), frame, row, caption);
    GameObject* button =
        Element(name, frame, kCentre, {kRowWidth / 2 - kChoiceWidth / 2, RowY(row)},
                {kChoiceWidth, kChoiceHeight});
    AddImage(*button, SpriteNames::BUTTON_PURPLE, true);
    ButtonClickEffect::Attach(*button->AddComponent<engine::Button>(), std::move(onClick));
    return Label("Value", *button, kStretch, {0, 4}, {}, "", 28);
}

// The lift distance: a bar to drag, with the value beside it.
void LiftRow(Setting& setting, GameObject& frame, int row) {
    RowCaption("LiftCaption", frame, row, "LIFT");
    GameObject* bar = Element("LiftSlider", frame, kCentre, {kLiftBarX, RowY(row)}, kLiftBar);
    AddImage(*bar, SpriteNames::BAR_BACK, true);  // the drag area
    auto* fill = AddImage(*Layer("Fill", *bar), SpriteNames::BAR_FILL);
    fill->type = engine::Image::Type::Filled;
    fill->raycastTarget = false;
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->minValue = PlayerComfort::LIFT_MIN;
    slider->maxValue = PlayerComfort::LIFT_MAX;
    slider->fillImage = fill;
    slider->SetValue(PlayerComfort::LIFT_DEFAULT);
    slider->onValueChanged.AddListener([target = engine::Ref<Setting>(&setting)](float lift) {
        if (Setting* live = target.get()) {
            live->LiftChanged(lift);
        }
    });
    setting.sliderLift = slider;
    setting.txtLift = Label("LiftValue", frame, kCentre, {kRowWidth / 2 - 40, RowY(row)},
                            {80, kChoiceHeight}, "", 30);
}

}  // namespace

Setting* BuildSettingPopup(GameObject& canvas, const SessionRef& session) {
    Popup popup = MakePopup("Setting", canvas, kPanel);
    auto* setting = popup.root->AddComponent<Setting>();
    setting->session = session;
    setting->blackImage = popup.dimmer;
    setting->frame = popup.frame;
    GameObject& frame = *popup.frame;
    Label("Title", frame, kTop, {0, -70}, {480, 60}, "SETTINGS", 52);

    setting->sprSoundOff =
        Toggle("SoundButton", frame, -90, SpriteNames::ICON_SOUND_ON, SpriteNames::ICON_SOUND_OFF,
               Call(setting, &Setting::SoundButton));
    setting->sprMusicOff =
        Toggle("MusicButton", frame, 90, SpriteNames::ICON_MUSIC_ON, SpriteNames::ICON_MUSIC_OFF,
               Call(setting, &Setting::MusicButton));

    Link("RankButton", frame, 0, SpriteNames::ICON_LEADERBOARD, "RANKING",
         Call(setting, &Setting::RankButton));
    Link("RateButton", frame, 1, SpriteNames::ICON_RATE, "RATE US",
         Call(setting, &Setting::RateButton));
    Link("HomeButton", frame, 2, SpriteNames::ICON_HOME, "SAVE & QUIT",
         Call(setting, &Setting::HomeButton));
    Link("ExitButton", frame, 3, SpriteNames::ICON_EXIT, "EXIT",
         Call(setting, &Setting::ExitButton));

    setting->txtColourBlind = Choice("ColourBlindButton", frame, 0, "COLOUR-BLIND",
                                     Call(setting, &Setting::ColourBlindButton));
    LiftRow(*setting, frame, 1);
    setting->txtRefreshSide = Choice("RefreshSideButton", frame, 2, "REFRESH BUTTON",
                                     Call(setting, &Setting::RefreshSideButton));

    WideButton("ResumeButton", frame, {0, kResumeY}, 380, SpriteNames::BUTTON_GREEN, "RESUME",
               Call(setting, &Setting::ResumeButton));
    WideButton("ReSetButton", frame, {0, kRestartY}, 380, SpriteNames::BUTTON_ORANGE, "RESTART",
               Call(setting, &Setting::ReSetButton));

    // The privacy policy: a quiet link at the foot of the panel.
    GameObject* policy = Element("Policy", frame, kBottom, {0, 64}, {340, 60});
    AddImage(*policy, SpriteNames::PIXEL)->color = {1, 1, 1, 0};  // the tap area
    AddImage(*Element("Icon", *policy, kLeft, {30, 0}, {56, 56}), SpriteNames::ICON_POLICY)
        ->raycastTarget = false;
    Label("Caption", *policy, kStretch, {30, 0}, {-60, 0}, "PRIVACY POLICY", 24, kSoftInk);
    ButtonClickEffect::Attach(*policy->AddComponent<engine::Button>(),
                              Call(setting, &Setting::Policy));
    return setting;
}
