/*
 * Connects the Stamina rules to storage, the bar and the out-of-stamina panel. The point count
 * lives in the store and is read afresh for each use, while progress toward the next point lives
 * in tempTime and is copied to the store at intervals. Update advances both the regeneration and
 * the bar's display timer. Running out sets the time scale to 0, which holds both until ClosePanel
 * sets it back to 1.
 */
#include "rewards/TiliManager.h"

#include "ads/ADMgr.h"
#include "engine/core/Transform.h"
#include "engine/storage/EngineStorage.h"
#include "engine/time/Time.h"

namespace {

template <class T>
engine::Ref<T> FindComponent(engine::Transform* parent, std::string_view path) {
    engine::Transform* found = parent ? parent->Find(path) : nullptr;
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

engine::Ref<engine::GameObject> FindObject(engine::Transform* parent, std::string_view path) {
    engine::Transform* found = parent ? parent->Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

int32_t TiliManager::tili() {
    // With nothing stored yet, a player starts at full stamina.
    return engine::EngineStorage::GetInt(KEY_TILI, kFull);
}

void TiliManager::tili(int32_t value) {
    engine::EngineStorage::SetInt(KEY_TILI, value);
    engine::EngineStorage::Save();
}

void TiliManager::Start() {
    engine::Transform* self = &transform();
    tiliSlider = FindObject(self, "tiliSlider");
    leftTime_text = FindComponent<engine::Text>(self, "tiliSlider/Text");
    tiliValue = FindComponent<engine::Image>(self, "tiliSlider/value");
    watchrvpanel = FindObject(self, "rvgettitli");
    // The buttons are looked up below the panel; without a panel both lookups give null and the
    // bindings are skipped.
    engine::Transform* panel = watchrvpanel ? &watchrvpanel->transform() : nullptr;
    rvpanelClose_btn = FindComponent<engine::Button>(panel, "close");
    watchRv_btn = FindComponent<engine::Button>(panel, "watch rv");

    // Resumes the saved progress as it was, so time spent with the game closed earns nothing.
    tempTime = engine::EngineStorage::GetFloat(KEY_TEMP_TIME, 0);
    engine::Ref<TiliManager> me = this;
    if (rvpanelClose_btn) {
        rvpanelClose_btn->onClick.AddListener([me] {
            if (me) {
                me->ClosePanel();
            }
        });
    }
    if (watchRv_btn) {
        watchRv_btn->onClick.AddListener([me] {
            if (me) {
                me->WatchVideo();
            }
        });
    }
    InvokeRepeating("SaveTime", 1, 10, [this] { SaveTime(); });
}

void TiliManager::Update() {
    const int32_t stamina = tili();
    const Stamina::Tick tick = Stamina::Advance(stamina, tempTime, engine::Time::deltaTime());
    // The setter also saves the store, so it is called only when a point was earned, not every
    // frame.
    if (tick.stamina != stamina) {
        tili(tick.stamina);
    }
    tempTime = tick.secondsTowardPoint;
    if (leftTime_text) {
        leftTime_text->text = tick.label;
    }
    if (startTimer) {
        showTimer += engine::Time::deltaTime();
        if (showTimer > kBarSeconds) {
            showTimer = 0;
            startTimer = false;
        }
    }
}

void TiliManager::AddTili(int32_t num) {
    const Stamina::Change change = Stamina::Add(tili(), num);
    tili(change.stored);
    if (tiliValue) {
        // The cast avoids an integer division: 40 of 100 fills 0.4 of the bar instead of 0.
        tiliValue->fillAmount = static_cast<float>(change.value) / kFull;
    }
    if (change.runsOut) {
        if (watchrvpanel) {
            watchrvpanel->SetActive(true);
        }
        engine::Time::SetTimeScale(0);
    }
    if (tiliSlider) {
        tiliSlider->SetActive(true);
    }
    // Set before the coroutine starts, since its wait would otherwise end at once and hide the
    // bar. A further call while the bar is up restarts the display time.
    startTimer = true;
    showTimer = 0;
    StartCoroutine(HideBarWhenShown());
}

engine::Routine TiliManager::HideBarWhenShown() {
    // Update clears startTimer once the bar has been shown for kBarSeconds.
    co_await engine::WaitUntil([this] { return !startTimer; });
    if (tiliSlider) {
        tiliSlider->SetActive(false);
    }
}

void TiliManager::ShowRVgetTili() {
    if (watchrvpanel) {
        watchrvpanel->SetActive(true);
    }
}

void TiliManager::SaveTime() {
    // Into the store only: its durable write syncs the disk, which can hold a frame, so the
    // file is written when the application is paused and when it ends.
    engine::EngineStorage::SetFloat(KEY_TEMP_TIME, tempTime);
}

void TiliManager::OnApplicationPause(bool paused) {
    if (paused) {
        // The current progress goes into the store first, so that the save below includes it.
        SaveTime();
        engine::EngineStorage::Save();
    }
}

void TiliManager::ClosePanel() {
    if (watchrvpanel) {
        watchrvpanel->SetActive(false);
    }
    engine::Time::SetTimeScale(1);
}

void TiliManager::WatchVideo() {
    // Closing first restores the time scale before the video is requested, whether or not an ad
    // manager exists.
    ClosePanel();
    if (ADMgr* ads = ADMgr::instance.get()) {
        // The reward is added to the stamina stored when the callback runs. It uses only static
        // accessors, so it doesn't depend on this component still existing.
        ads->ShowRewardedVideo([] { tili(tili() + Stamina::kVideoReward); });
    }
}
