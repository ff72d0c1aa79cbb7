#pragma once
// The settings and pause popup: resume, the sound and music switches, the player's comfort
// settings (colour-blind glyphs, lift distance, refresh button side), the leaderboard, home,
// rating, restart, exit and the privacy policy. A comfort setting is stored and shown in the
// play scene the moment it changes (ComfortView). The same popup serves the play scene (opened from
// the header, GamePlayUI::SettingClick) and the menu scene: everything it does to a game goes
// through the play controller and is skipped where there is none. While it is open in the play
// scene the red-envelope button is ignored and, in the timed variant, the countdown stands still.

#include <functional>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "play/PlayScreens.h"

class Setting : public engine::Behaviour<Setting>, public SettingsPopup {
public:
    static inline engine::Ref<Setting> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    engine::Ref<engine::Image> sprSoundOff;    // shown while sound effects are off
    engine::Ref<engine::Image> sprMusicOff;    // shown while music is off
    engine::Ref<engine::Image> blackImage;     // full-screen dimmer behind the popup
    engine::Ref<engine::GameObject> frame;     // the popup panel
    engine::Ref<engine::Text> txtColourBlind;  // "ON" / "OFF"
    engine::Ref<engine::Slider> sliderLift;    // the lift distance, 1.5 to 4
    engine::Ref<engine::Text> txtLift;         // "2.6"
    engine::Ref<engine::Text> txtRefreshSide;  // "LEFT" / "RIGHT"

    void Awake() override;  // a second copy destroys its own object
    void Start() override;  // the switches show the stored settings

    // Shows (pulse in) or hides (pulse, then gone) the popup.
    void SetActive(bool isActive);

    // Button handlers, bound in the scene.
    void ResumeButton() override;  // closes the popup: no popup open, the game goes on
    void SoundButton();            // toggles AudioSwitches::isSound and stores it
    void MusicButton();  // toggles AudioSwitches::isMusic, pauses the background music or starts it
                         // again
    void RankButton();   // opens the leaderboard
    void HomeButton();   // saves the running game and quits the application
    void RateButton();   // opens the store page
    void ReSetButton();  // fresh allowances and a new game (a beaten best is kept), then closes
    void ExitButton();   // quits the application
    void Policy();       // opens the privacy policy
    void ColourBlindButton();      // toggles the colour-blind glyphs
    void LiftChanged(float lift);  // the slider moved: stores the lift, to a tenth
    void RefreshSideButton();      // puts the refresh button on the other side of the tray

private:
    void ShowSwitches();
};
