/*
 * Drives a skeleton's slot objects from its animation state. Initialize makes one object per slot,
 * then Apply takes the current pose, composes the bone matrices into skeleton space and hands each
 * visible slot its bone's matrix, sprite and colour. The two subclasses supply how a slot object
 * is made and posed, with a SpriteRenderer in the world or an Image in the UI. Advancing time and
 * posing are separate steps, so Update(seconds) alone changes nothing on screen until Apply runs.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kRadToDeg = 1 / kDegToRad;

Affine2 BoneToParent(const BonePose& pose) {
    // Scale acts first, then rotation, then translation, so a bone's own scale and rotation do not
    // move its origin.
    return Affine2::Translation(pose.position) * Affine2::Rotation(pose.rotation) *
           Affine2::Scale(pose.scale);
}

// The position, rotation and scale closest to `m` (its shear, if any, is dropped).
void Decompose(const Affine2& m, Transform& transform, float z) {
    const float scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    // The determinant carries the sign of a mirroring, which ends up in scaleY because scaleX is a
    // length. A flip in x (a = -1, d = 1) gives scaleX 1, rotation 180 and scaleY -1, which is the
    // same matrix.
    const float det = m.a * m.d - m.b * m.c;
    float rotation = 0, scaleY = 0;
    if (scaleX > 1e-6f) {
        rotation = std::atan2(m.b, m.a) * kRadToDeg;
        scaleY = det / scaleX;
    } else {
        // The x axis has collapsed and has no direction, so the angle comes from the y axis; this
        // also avoids dividing by a scaleX near zero.
        rotation = std::atan2(-m.c, m.d) * kRadToDeg;
        scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    }
    transform.localPosition = {m.tx, m.ty, z};
    transform.localRotationZ = rotation;
    transform.localScale = {scaleX, scaleY, 1};
}

}  // namespace

void SkeletonComponent::Update() {
    if (autoUpdate && initialized_) {
        // This is the overload that advances the tracks, not a recursive call; Apply must follow
        // it to show the new time.
        Update(Time::deltaTime());
        Apply();
    }
}

void SkeletonComponent::RemapReferences(const CloneMap& map) {
    // The references are exchanged for the ones the clone map gives, so that a cloned component
    // poses its own slot objects.
    for (Ref<GameObject>& slot : slotObjects_) {
        slot = map.Remap(slot);
    }
}

void SkeletonComponent::Initialize() {
    if (initialized_ || !skeletonData) {
        return;
    }
    // Set before the work below because Apply does nothing until it is true.
    initialized_ = true;
    // An earlier SetAnimation or AddAnimation may already have built the state for this data;
    // rebuilding it would lose what they started.
    if (state_.data() != skeletonData) {
        state_ = AnimationState(skeletonData);
    }
    for (const SkeletonData::Slot& slot : skeletonData->slots) {
        // Pushed in slot order: Apply uses the same index for the slot data, its pose and its
        // object.
        slotObjects_.push_back(MakeSlotObject(slot));
    }
    // An animation already on track 0 takes precedence over startAnimation.
    if (!startAnimation.empty() && state_.CurrentAnimation(0).empty()) {
        state_.SetAnimation(0, startAnimation, startLoop);
    }
    Apply();
}

void SkeletonComponent::SetAnimation(int track, const std::string& animation, bool loop) {
    // Lets animations be set before Initialize. The pointers are compared, not the contents, and a
    // new state starts with no tracks and no onComplete handler.
    if (state_.data() != skeletonData) {
        state_ = AnimationState(skeletonData);
    }
    state_.SetAnimation(track, animation, loop);
}

void SkeletonComponent::AddAnimation(int track, const std::string& animation, bool loop) {
    if (state_.data() != skeletonData) {
        state_ = AnimationState(skeletonData);
    }
    state_.AddAnimation(track, animation, loop);
}

SpritePtr SkeletonComponent::SpriteNamed(const std::string& name) {
    for (const auto& [known, sprite] : sprites_) {
        if (known == name) {
            return sprite;
        }
    }
    SpritePtr sprite = Resources::GetSprite(name);
    if (!sprite) {
        Log::Error("skeleton " + skeletonData->name + ": no sprite \"" + name + "\"");
    }
    // A failed lookup is stored as null too, so a missing sprite is logged once per name and not
    // on every frame.
    sprites_.emplace_back(name, sprite);
    return sprite;
}

void SkeletonComponent::Apply() {
    if (!initialized_) {
        return;
    }
    const SkeletonPose pose = state_.Pose();
    bonesToSkeleton_.resize(pose.bones.size());
    for (std::size_t b = 0; b < pose.bones.size(); ++b) {
        const int parent = skeletonData->bones[b].parent;
        const Affine2 local = BoneToParent(pose.bones[b]);
        // Reads the parent's matrix from this same pass, so a parent must come before its children
        // in the bone list. For a root at (1, 0) turned by 90 degrees, a child at local (2, 0)
        // lands at (1, 2).
        bonesToSkeleton_[b] =
            parent < 0 ? local : bonesToSkeleton_[static_cast<std::size_t>(parent)] * local;
    }
    for (std::size_t s = 0; s < slotObjects_.size(); ++s) {
        GameObject* object = slotObjects_[s].get();
        if (!object) {
            continue;
        }
        const SkeletonData::Slot& slot = skeletonData->slots[s];
        const SlotPose& slotPose = pose.slots[s];
        const SpritePtr sprite = slotPose.sprite ? SpriteNamed(*slotPose.sprite) : nullptr;
        // A slot with no sprite, or one whose sprite was not found, is switched off and keeps its
        // last transform and colour.
        object->SetActive(sprite != nullptr);
        if (sprite) {
            PoseSlotObject(*object, static_cast<int>(s), slot,
                           bonesToSkeleton_[static_cast<std::size_t>(slot.bone)], sprite,
                           slotPose.color);
        }
    }
}

std::optional<Affine2> SkeletonComponent::BoneToSkeleton(const std::string& bone) const {
    const int b = skeletonData ? skeletonData->FindBone(bone) : -1;
    // The matrices are filled by Apply, so before its first run a known bone gives nothing as
    // well.
    if (b < 0 || static_cast<std::size_t>(b) >= bonesToSkeleton_.size()) {
        return std::nullopt;
    }
    return bonesToSkeleton_[static_cast<std::size_t>(b)];
}

GameObject* SkeletonComponent::SlotObject(const std::string& slot) const {
    const int s = skeletonData ? skeletonData->FindSlot(slot) : -1;
    return s < 0 || static_cast<std::size_t>(s) >= slotObjects_.size()
               ? nullptr
               : slotObjects_[static_cast<std::size_t>(s)].get();
}

GameObject* SkeletonAnimation::MakeSlotObject(const SkeletonData::Slot& slot) {
    GameObject* object = GameObject::Create(slot.name, &transform());
    object->AddComponent<SpriteRenderer>();
    return object;
}

void SkeletonAnimation::PoseSlotObject(GameObject& object, int index,
                                       const SkeletonData::Slot& slot, const Affine2& toSkeleton,
                                       const SpritePtr& sprite, Color color) {
    // Slot 3 gets z = -0.003, which is nearer than slot 2 at -0.002 and so drawn over it.
    Decompose(toSkeleton, object.transform(), -kSlotDepth * static_cast<float>(index));
    if (auto* renderer = object.GetComponent<SpriteRenderer>()) {
        renderer->sprite = sprite;
        renderer->color = color;
        // A slot size of (0, 0) makes the renderer use the sprite's own world size.
        renderer->size = slot.size;
    }
}

GameObject* SkeletonGraphic::MakeSlotObject(const SkeletonData::Slot& slot) {
    GameObject* object = GameObject::Create(slot.name, &transform());
    object->AddComponent<RectTransform>();
    // Slot images are kept from being raycast targets, so they do not take input meant for the UI
    // around them.
    object->AddComponent<Image>()->raycastTarget = false;
    return object;
}

void SkeletonGraphic::PoseSlotObject(GameObject& object, int /*index*/,
                                     const SkeletonData::Slot& slot, const Affine2& toSkeleton,
                                     const SpritePtr& sprite, Color color) {
    // Depth stays 0 because sibling order decides what is on top here.
    Decompose(toSkeleton, object.transform(), 0);
    if (auto* rect = object.GetComponent<RectTransform>()) {
        rect->anchoredPosition = {toSkeleton.tx, toSkeleton.ty};
        // Without a slot size the sprite's pixel size is used as it is: 200 pixels give a width of
        // 200, where the world form divides by pixelsPerUnit. The sprite can be read unchecked
        // because Apply does not call this with a null one.
        rect->sizeDelta = slot.size == Vec2{} ? Vec2{static_cast<float>(sprite->width),
                                                     static_cast<float>(sprite->height)}
                                              : slot.size;
    }
    if (auto* image = object.GetComponent<Image>()) {
        image->sprite = sprite;
        image->color = color;
    }
}

}  // namespace engine
