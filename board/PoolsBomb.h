#pragma once
// The holder of the live bombs (bomb variant), in placement order. Bombs are made when placed
// and destroyed when they go; they are not recycled.

#include <vector>

#include "board/Bomb.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "infra/SceneInstance.h"

class PoolsBomb : public engine::Behaviour<PoolsBomb> {
public:
    static inline engine::Ref<PoolsBomb> instance;

    engine::Ref<Bomb> objectPrefab;           // template
    std::vector<engine::Ref<Bomb>> listBomb;  // live bombs, in placement order

    void Awake() override { RegisterSceneInstance(instance, *this); }
    void Start() override { listBomb.clear(); }

    // A new bomb under this holder, last in the list; nullptr without a template.
    Bomb* GetObjectForType();
    // The first bomb on (i, j) starts (isShake) or stops its hover animation.
    void Effect(int i, int j, bool isShake);
    // After `time` seconds of real time (at once for 0): out of the list, "boomEat", destroyed.
    void PoolObject(engine::Ref<Bomb> obj, float time);
    // Destroys every bomb.
    void PoolObject();
};
