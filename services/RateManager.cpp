/*
 * Counts the component's starts in the engine's store and, when the count reaches two, asks for
 * the store's review flow and launches it from the callback.
 */
#include "services/RateManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Sdk.h"
#include "engine/storage/EngineStorage.h"

int RateManager::startTime() {
    return engine::EngineStorage::GetInt(KEY_START_TIME, 0);
}

void RateManager::SetStartTime(int count) {
    engine::EngineStorage::SetInt(KEY_START_TIME, count);
    engine::EngineStorage::Save();
}

void RateManager::Start() {
    // From 0 the stored count goes 1, 2, 3 and then stays at 3. It has to move past 2, or each
    // later start would offer the review again.
    if (startTime() < MAX_COUNTED) {
        SetStartTime(startTime() + 1);
    }
    if (startTime() == REVIEW_START) {
        LocalRate();
    }
}

void RateManager::LocalRate() {
    if (tip) {
        tip->SetActive(true);
    }
    engine::InstalledSdks().review->RequestReviewFlow([self = engine::Ref<RateManager>(this)](
                                                          bool ok, const std::string& error) {
        // The answer may come after the component is gone; then nothing is launched.
        RateManager* live = self.get();
        if (!live) {
            return;
        }
        // Hidden in both cases: a failed request must not leave the tip on screen.
        if (live->tip) {
            live->tip->SetActive(false);
        }
        if (!ok) {
            engine::Log::Diagnostic(engine::LogLevel::Info,
                                    "review: the store's review flow is not available: " + error);
            return;
        }
        engine::InstalledSdks().review->LaunchReviewFlow({});
    });
}
