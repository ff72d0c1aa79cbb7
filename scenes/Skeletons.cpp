/*
 * Puts a skeleton and the clip component that refers to it on one object, in a world and a UI
 * variant.
 */
#include "scenes/Skeletons.h"

#include <utility>

#include "screens/SkeletonClip.h"

namespace Skeletons {

engine::SkeletonAnimation* AddWorld(engine::GameObject& object,
                                    std::shared_ptr<const engine::SkeletonData> data,
                                    const std::string& startAnimation) {
    // Tested before anything is added, so without data the object stays untouched and the caller
    // can give it a still picture.
    if (!data) {
        return nullptr;
    }
    auto* skeleton = object.AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonData = std::move(data);
    skeleton->startAnimation = startAnimation;
    object.AddComponent<SkeletonClip>()->skeleton = skeleton;
    return skeleton;
}

engine::SkeletonGraphic* AddUi(engine::GameObject& object,
                               std::shared_ptr<const engine::SkeletonData> data) {
    if (!data) {
        return nullptr;
    }
    auto* skeleton = object.AddComponent<engine::SkeletonGraphic>();
    skeleton->skeletonData = std::move(data);
    // No start animation is set here, unlike in AddWorld.
    object.AddComponent<SkeletonClipUI>()->skeleton = skeleton;
    return skeleton;
}

}  // namespace Skeletons
