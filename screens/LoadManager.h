#pragma once
// The loading scene: sets up the static game state and the default variant, loads the play
// scene in the background behind a progress bar and lets it appear when the bar reaches 100 %.
//
// The bar creeps 0.1 % a frame up to the load's progress (which stops at 90 % while the new
// scene is held back) until the scene may be shown, then runs 1 % a frame to 100 %. The scene
// may be shown 7 seconds (game time) after the start, or as soon as SetCanShowScreen is called,
// whichever comes first.

#include <memory>
#include <string>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class LoadManager : public engine::Behaviour<LoadManager> {
public:
    SessionRef session;  // the game of this scene, handed by its builder
    static constexpr float kShowSceneAfterSeconds = 7;

    static inline engine::Ref<LoadManager> Instance;  // the running loading screen

    engine::Ref<engine::Image> BG;                 // background (scene art)
    std::string SceneName = "GamePlay";            // the scene to load
    engine::Ref<engine::GameObject> Slider;        // holds the bar; shown when the load starts
    engine::Ref<engine::Slider> processBar;        // the bar, 0..1
    engine::Ref<engine::Text> ProgressSliderText;  // "37.20%"

    void Awake() override;  // registers Instance, resets the static game state
    void Start() override;  // music, the default variant, the 7-second wait, StartGame
    void Update() override;

    // Lets the bar run to 100 % as soon as the scene is loaded: stops the 7-second wait if it
    // still runs. Safe to call at any time, also after the wait is over.
    void SetCanShowScreen();
    // Shows the bar and starts the background load, 0.1 s later.
    void StartGame();

    bool canShowScene() const { return _canShowScene; }
    float nowProcess() const { return _nowProcess; }  // the displayed percentage, 0..100

private:
    engine::Routine WaitToShowScene();
    engine::Routine LoadScene();
    void ShowProgress();

    std::shared_ptr<engine::AsyncOperation> _async;  // the running load, if any
    bool _canShowScene = false;
    float _nowProcess = 0;
    engine::RoutineId _loadWait;  // the 7-second wait while it runs
};
