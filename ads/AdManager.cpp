/*
 * Registers the holder of the pending reward kind and maps such kinds to event ids; the mapping is
 * static and needs no instance.
 */
#include "ads/AdManager.h"

#include "engine/time/Time.h"
#include "infra/SceneInstance.h"

void AdManager::Awake() {
    if (RegisterSceneInstance(Instance, *this)) {
        engine::Time::SetTargetFrameRate(kFrameRate);
    }
}

std::optional<ComEventTypeEnum> AdManager::RewardEventOf(std::int32_t kind) {
    switch (kind) {
        case REWARD_REVIVE:
            return ComEventTypeEnum::ReviveCallBack;
        case REWARD_REFRESH:
            return ComEventTypeEnum::RefreshCallBack;
        case REWARD_OPEN_ENVELOPE:
            return ComEventTypeEnum::OpenCallBack;
        case REWARD_SAVE_DOLLAR:
            return ComEventTypeEnum::SaveDollarCallBack;
        default:
            // Values such as -1 or 4 end here, so callers must test the result before
            // broadcasting.
            return std::nullopt;
    }
}
