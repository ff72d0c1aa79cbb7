#pragma once
// The region setting: whether the game runs as its Chinese edition (the Kestrin video bridge,
// the Chinese cash-out screen and pictures). Set by the scene from the setting
// "region_chinese" (default false); never changed by code. Survives scene loads.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CountryManager : public engine::Behaviour<CountryManager> {
public:
    static inline engine::Ref<CountryManager> instance;

    bool IsChinese = false;

    void Awake() override;
};
