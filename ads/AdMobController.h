#pragma once
// A holder kept across scene loads, one per game; it carries nothing yet.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AdMobController : public engine::Behaviour<AdMobController> {
public:
    static inline engine::Ref<AdMobController> instance;

    void Awake() override;
};
