#pragma once
// The game's skeletons (assets/Skeleton/*.json) and the one way scenes put one on an object:
// the skeleton with its fixed-step clip. A refused asset is logged by the loader and the caller
// shows a still picture instead.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Skeletons {

inline constexpr const char* BOMB = "Skeleton/bomb";               // world; "idle" loops
inline constexpr const char* ENVELOPE = "Skeleton/envelope_open";  // UI; "open", then "glow"
inline constexpr const char* NEW_BEST = "Skeleton/new_best";       // UI; "animation", "idle"

// A world skeleton on `object` playing `startAnimation` in a loop; nullptr without data.
engine::SkeletonAnimation* AddWorld(engine::GameObject& object,
                                    std::shared_ptr<const engine::SkeletonData> data,
                                    const std::string& startAnimation);
// A UI skeleton on `object` (which has a RectTransform), still until told to play.
engine::SkeletonGraphic* AddUi(engine::GameObject& object,
                               std::shared_ptr<const engine::SkeletonData> data);

}  // namespace Skeletons
