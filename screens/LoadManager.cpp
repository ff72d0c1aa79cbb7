/*
 * Loads the next scene in the background while a progress bar moves at its own pace. Start
 * launches two coroutines: WaitToShowScene raises _canShowScene, and LoadScene creates _async.
 * Update does nothing until _async exists, then moves the bar each frame and lets the scene appear
 * at 100. SetCanShowScreen can raise the flag ahead of the wait.
 */
#include "screens/LoadManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/Data.h"
#include "infra/AudioSwitches.h"
#include "infra/MusicManager.h"
#include "infra/SceneInstance.h"
#include "services/LoadingScreenRelease.h"

namespace {

constexpr float kLoadStartDelay = 0.1f;
constexpr float kShowablePart = 0.9f;  // a held-back load reports no more than this
constexpr float kCreepStep = 0.1f;     // percent a frame while the scene may not be shown
constexpr float kRunStep = 1;          // percent a frame once it may
constexpr float kFull = 100;

}  // namespace

void LoadManager::Awake() {
    if (!RegisterSceneInstance(Instance, *this)) {
        return;
    }
    // The package check answers through the services' release hook.
    services::SetLoadingScreenRelease([] {
        if (LoadManager* loader = Instance.get()) {
            loader->SetCanShowScreen();
        }
    });
    session->InitStatic();
}

void LoadManager::Start() {
    MusicManager* music = MusicManager::instance.get();
    if (AudioSwitches::isMusic == 1 && music && !music->IsPlaying(music->audioSourceBG)) {
        music->Play(music->audioSourceBG, MusicManager::kBackgroundVolume);
    }
    session->idTypeGame = Data::VARIANT_CLASSIC_10;
    session->Init();
    _loadWait = StartCoroutine(WaitToShowScene());
    StartGame();
}

engine::Routine LoadManager::WaitToShowScene() {
    co_await engine::WaitForSeconds(kShowSceneAfterSeconds);
    _canShowScene = true;
    // Cleared so that SetCanShowScreen does not try to stop a wait that has ended.
    _loadWait = {};
}

void LoadManager::SetCanShowScreen() {
    if (_loadWait) {
        StopCoroutine(_loadWait);
        _loadWait = {};
    }
    _canShowScene = true;
}

void LoadManager::StartGame() {
    if (Slider) {
        Slider->SetActive(true);
    }
    StartCoroutine(LoadScene());
}

engine::Routine LoadManager::LoadScene() {
    co_await engine::WaitForSeconds(kLoadStartDelay);
    _async = engine::SceneManager::LoadSceneAsync(SceneName);
    // Set in the same step that starts the load, with no wait in between, so the new scene cannot
    // appear by itself.
    _async->allowSceneActivation = false;  // Update releases it when the bar is full
}

void LoadManager::Update() {
    if (!_async) {
        return;
    }
    const bool loaded = _async->progress >= kShowablePart;
    // At a progress of 0.5 the target is 50. It becomes 100 once the load has reached 0.9 and the
    // scene may be shown; until then the bar stops near the load's own figure.
    const float target = loaded && _canShowScene ? kFull : std::trunc(_async->progress * kFull);
    if (_nowProcess < target) {
        _nowProcess += _canShowScene ? kRunStep : kCreepStep;
    }
    // The cap makes the exact comparison below work: 99.4 + 1 gives 100.4, which becomes exactly
    // 100.
    _nowProcess = std::min(_nowProcess, kFull);
    ShowProgress();
    if (_nowProcess == kFull) {
        _async->allowSceneActivation = true;
        // Dropping the handle makes later Updates return at once, so the scene is released a
        // single time. The bar keeps showing 100 because ShowProgress ran before the reset to 0.
        _async.reset();
        _nowProcess = 0;
    }
}

void LoadManager::ShowProgress() {
    if (processBar) {
        processBar->SetValue(_nowProcess / kFull);
    }
    if (ProgressSliderText) {
        char label[16];
        std::snprintf(label, sizeof label, "%.2f%%", _nowProcess);
        ProgressSliderText->text = label;
    }
}
