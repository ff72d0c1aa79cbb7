#pragma once
// The pending reward kind of the next rewarded video, read by the ad bridges when a video pays
// out.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AdManager : public engine::Behaviour<AdManager> {
public:
    static inline engine::Ref<AdManager> Instance;

    // Values of WhitchAd.
    static constexpr std::int32_t REWARD_REVIVE = 0;
    static constexpr std::int32_t REWARD_REFRESH = 1;
    static constexpr std::int32_t REWARD_OPEN_ENVELOPE = 2;
    static constexpr std::int32_t REWARD_SAVE_DOLLAR = 3;

    std::int32_t WhitchAd = REWARD_REVIVE;
};
