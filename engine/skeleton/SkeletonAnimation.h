#pragma once
// A skeleton shown in the scene: SkeletonAnimation in the world (slots drawn by
// SpriteRenderers), SkeletonGraphic in the UI (slots drawn by Images). Both play the animations
// of an AnimationState and pose one object per slot, made by Initialize under the component's
// object in slot order. Bones are not objects: their poses are composed down the bone tree
// (position, rotation and scale; a non-uniform scale under a turned child loses its shear).
//
// Draw order is slot order: in the world each slot lies kSlotDepth nearer than the one before;
// in the UI later slots are later siblings.
//
// Call order: set `skeletonData` (and `startAnimation`) before the first frame; Initialize runs
// at Start (or earlier, by a caller); then, with `autoUpdate`, every frame advances by the frame
// time (scaled) and poses the slots. A driver that clears `autoUpdate` calls Update(seconds) and
// Apply itself. The state is kept while the object is inactive.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Sdk.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class SkeletonComponent : public Component, public SkeletalAnimation {
public:
    std::shared_ptr<const SkeletonData> skeletonData;
    std::string startAnimation;  // played on track 0 by Initialize when not empty
    bool startLoop = true;
    bool autoUpdate = true;

    void Start() override { Initialize(); }
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

    // Makes the slot objects (once; nothing without skeletonData) and shows the setup pose, or
    // the start of `startAnimation`.
    void Initialize() override;
    bool initialized() const { return initialized_; }
    void SetAnimation(int track, const std::string& animation, bool loop) override;
    void AddAnimation(int track, const std::string& animation, bool loop);
    void ClearTrack(int track) { state_.ClearTrack(track); }
    void ClearTracks() { state_.ClearTracks(); }
    void Update(float seconds) override { state_.Update(seconds); }
    void Apply() override;  // poses the slot objects as the tracks leave them now

    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }
    // A bone's pose in the skeleton's own space (the component's object), as last applied.
    std::optional<Affine2> BoneToSkeleton(const std::string& bone) const;
    GameObject* SlotObject(const std::string& slot) const;  // after Initialize

    static constexpr float kSlotDepth = 0.001f;  // world units between slots

protected:
    virtual GameObject* MakeSlotObject(const SkeletonData::Slot& slot) = 0;
    virtual void PoseSlotObject(GameObject& object, int index, const SkeletonData::Slot& slot,
                                const Affine2& toSkeleton, const SpritePtr& sprite,
                                Color color) = 0;

private:
    SpritePtr SpriteNamed(const std::string& name);

    AnimationState state_;
    bool initialized_ = false;
    std::vector<Ref<GameObject>> slotObjects_;
    std::vector<Affine2> bonesToSkeleton_;
    std::vector<std::pair<std::string, SpritePtr>> sprites_;  // looked up once per name
};

class SkeletonAnimation : public Behaviour<SkeletonAnimation, SkeletonComponent> {
protected:
    GameObject* MakeSlotObject(const SkeletonData::Slot& slot) override;
    void PoseSlotObject(GameObject& object, int index, const SkeletonData::Slot& slot,
                        const Affine2& toSkeleton, const SpritePtr& sprite, Color color) override;
};

// The UI form: its object should have a RectTransform; slots are centred on its rectangle.
class SkeletonGraphic : public Behaviour<SkeletonGraphic, SkeletonComponent> {
protected:
    GameObject* MakeSlotObject(const SkeletonData::Slot& slot) override;
    void PoseSlotObject(GameObject& object, int index, const SkeletonData::Slot& slot,
                        const Affine2& toSkeleton, const SpritePtr& sprite, Color color) override;
};

}  // namespace engine
