#pragma once
// The holder of the live extra-time items (timed variant). Items are made when placed and
// destroyed when they go; they are not recycled.

#include <vector>

#include "board/TimeAdd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "infra/SceneInstance.h"

class PoolAddTime : public engine::Behaviour<PoolAddTime> {
public:
    static inline engine::Ref<PoolAddTime> instance;

    engine::Ref<TimeAdd> objectPrefab;              // template
    std::vector<engine::Ref<TimeAdd>> listAddTime;  // live items

    void Awake() override { RegisterSceneInstance(instance, *this); }
    void Start() override { listAddTime.clear(); }

    // A new item under this holder, last in the list; nullptr without a template.
    TimeAdd* GetObjectForType();
    // The first item on (i, j) starts (isShake) or stops its hover animation.
    void Effect(int i, int j, bool isShake);
    // time 0: out of the list, "appear", destroyed. Otherwise the item flies off after `time`
    // seconds of real time.
    void PoolObject(engine::Ref<TimeAdd> obj, float time);
    // Destroys every item.
    void PoolObject();
};
