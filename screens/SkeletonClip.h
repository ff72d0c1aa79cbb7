#pragma once
// Drives a skeleton at a fixed step (1/24 s by default) instead of every frame, so that it moves
// at the cadence it was drawn for: the skeleton's own per-frame update is turned off, frame time
// is gathered, and each step advances the skeleton by the whole intervals gathered and poses it;
// the rest (less than one interval) waits for the next step. One step is taken at start.
// SkeletonClip drives a world skeleton, SkeletonClipUI a UI one.

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"

template <class Skeleton, class Derived>
class FixedStepSkeleton : public engine::Behaviour<Derived> {
public:
    engine::Ref<Skeleton> skeleton;  // empty: the one on the same object
    float timeInterval = 1.0f / 24;  // seconds of one step
    float deltaTime = 0;             // scaled time gathered toward the next step

    void RemapReferences(const engine::CloneMap& map) override { skeleton = map.Remap(skeleton); }

    void Start() override {
        if (!skeleton) {
            skeleton = this->gameObject().template GetComponent<Skeleton>();
        }
        if (!skeleton) {
            return;
        }
        skeleton->Initialize();
        skeleton->autoUpdate = false;
        Step();
    }

    void Update() override {
        deltaTime += engine::Time::deltaTime();
        if (deltaTime >= timeInterval) {
            Step();
        }
    }

private:
    void Step() {
        if (!skeleton) {
            return;
        }
        // Whole intervals only: passing on the remainder as well would count it twice and run
        // the animation faster than drawn (after a long frame, by seconds).
        // (A hair of slack: 1/24 in float is a little more than 1/24, and a second of frames
        // is still 24 steps.)
        constexpr float kSlack = 1e-4f;
        const float advance = timeInterval > 0
                                  ? std::floor(deltaTime / timeInterval + kSlack) * timeInterval
                                  : deltaTime;
        skeleton->Update(advance);
        skeleton->Apply();
        deltaTime = std::max(0.0f, deltaTime - advance);
    }
};

class SkeletonClip : public FixedStepSkeleton<engine::SkeletonAnimation, SkeletonClip> {};
class SkeletonClipUI : public FixedStepSkeleton<engine::SkeletonGraphic, SkeletonClipUI> {};
