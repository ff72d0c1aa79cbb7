#pragma once
// The menu scene: animates its two tables in, offers the variant buttons, settings, rate,
// leaderboard and share, and for a chosen variant animates out, fades to black and loads the
// play scene. The back key closes the open popup, or with none open quits the application.
//
// Variant buttons work only once the entry animation has finished (isEndEffect), and only one
// of them: choosing a game clears isEndEffect again.

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class Menu : public engine::Behaviour<Menu> {
public:
    SessionRef session;  // the game of this scene, handed by its builder
    static constexpr const char* kPlayScene = "GamePlay";

    // The animated elements (anchored UI positions; the scene sets their starting places).
    engine::Ref<engine::RectTransform> top;        // upper table, slides down to y -160
    engine::Ref<engine::RectTransform> title;      // the game's name, grows in
    engine::Ref<engine::RectTransform> bottom;     // lower table, slides up to y 0
    engine::Ref<engine::RectTransform> character;  // the mascot, rises to y 0
    engine::Ref<engine::RectTransform> button88;
    engine::Ref<engine::RectTransform> buttonBomb;    // moves out to x -155
    engine::Ref<engine::RectTransform> buttonRotate;  // moves out to x 155
    engine::Ref<engine::RectTransform> button1010;
    engine::Ref<engine::RectTransform> buttonRank;
    engine::Ref<engine::RectTransform> buttonRate;
    engine::Ref<engine::RectTransform> buttonShare;
    engine::Ref<engine::RectTransform> buttonSetting;
    engine::Ref<engine::Image> blackIn;  // full-screen fade to black, inactive until used

    bool isEndEffect = false;  // the entry animation is over and no game is chosen yet

    void Awake() override;   // resets the static game state
    void Start() override;   // music, the entry animation, 60 frames a second
    void Update() override;  // the back key
    void OnApplicationPause(bool paused) override;

    // Button handlers.
    void GotoGame(int typeBlock);  // the variant id (Data::VARIANT_*) the button is wired to
    void SettingClick();
    void RateClick();
    void LeaderBoardClick();
    void ShareClick();

private:
    void EntryAnimation();
    void ExitAnimation();
    void OnBackKey();
};
