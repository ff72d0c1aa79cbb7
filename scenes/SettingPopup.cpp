#include "scenes/SharedPopups.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "scenes/UiKit.h"
#include "scenes/art/SpriteNames.h"
#include "screens/ButtonClickEffect.h"
#include "screens/Setting.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace ui;

constexpr Vec2 kPanel{600, 880};
constexpr float kToggleSide = 120;
constexpr float kToggleY = 250;
constexpr float kLinkSide = 96;
constexpr float kLinkY = 100;
constexpr float kLinkStep = 140;
constexpr float kCaptionBelow = 72;
constexpr int kCaptionSize = 18;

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

}  // namespace

Setting* BuildSettingPopup(GameObject& canvas) {
    Popup popup = MakePopup("Setting", canvas, kPanel);
    auto* setting = popup.root->AddComponent<Setting>();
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

    WideButton("ResumeButton", frame, {0, -90}, 380, SpriteNames::BUTTON_GREEN, "RESUME",
               Call(setting, &Setting::ResumeButton));
    WideButton("ReSetButton", frame, {0, -220}, 380, SpriteNames::BUTTON_ORANGE, "RESTART",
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
