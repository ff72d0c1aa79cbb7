#pragma once
// The pending reward kind of the next rewarded video, read by the ad bridges when a video pays
// out, and the game's frame rate.

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "infra/ComEventTypeEnum.h"

class AdManager : public engine::Behaviour<AdManager> {
public:
    static inline engine::Ref<AdManager> Instance;

    // Values of WhitchAd.
    static constexpr std::int32_t REWARD_REVIVE = 0;
    static constexpr std::int32_t REWARD_REFRESH = 1;
    static constexpr std::int32_t REWARD_OPEN_ENVELOPE = 2;
    static constexpr std::int32_t REWARD_SAVE_DOLLAR = 3;

    static constexpr int kFrameRate = 60;

    std::int32_t WhitchAd = REWARD_REVIVE;

    void Awake() override;  // registers as Instance; the target frame rate to 60

    // The event bus id that announces a payout of that kind; none outside the four kinds.
    static std::optional<ComEventTypeEnum> RewardEventOf(std::int32_t kind);
};
