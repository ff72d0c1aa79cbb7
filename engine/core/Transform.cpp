/*
 * Converts between local and world space by walking up the parent chain, and moves objects within
 * the ownership tree. World values are computed on demand from the local fields, so moving a
 * parent needs no update of its children. The parent link and child list live in GameObject, and
 * SiblingsOf picks the list that owns an object. SetParent and SetSiblingIndex move the owning
 * pointer between or within those lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Turns counter-clockwise about z, with y pointing up: (1, 0) by 90 degrees gives (0, 1). z is
// left alone.
Vec3 Rotate(Vec3 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// Returns the owning list itself, so edits to it change the tree. An object without a parent must
// already have a scene.
std::vector<std::unique_ptr<GameObject>>& Transform::SiblingsOf(GameObject& object) {
    return object.parent_ ? object.parent_->children_ : object.scene_->roots_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // The order is scale, rotate, move, then the same in each parent. With scale 2, rotation 90
    // and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    Vec3 inParent = Rotate(scaled, localRotationZ) + localPosition;
    const Transform* up = parent();
    return up ? up->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* up = parent();
    // Undoes TransformPoint in reverse, outermost parent first: (5, 2) goes back to (0, 2), (2, 0)
    // and (1, 0).
    Vec3 inParent = up ? up->InverseTransformPoint(world) : world;
    Vec3 unrotated = Rotate(inParent - localPosition, -localRotationZ);
    // An axis scaled to zero cannot be inverted; it yields 0 instead of infinity or NaN.
    auto divide = [](float v, float s) { return s == 0 ? 0 : v / s; };
    return {divide(unrotated.x, localScale.x), divide(unrotated.y, localScale.y),
            divide(unrotated.z, localScale.z)};
}

Vec3 Transform::position() const {
    const Transform* up = parent();
    // localPosition is already in the parent's space, so this object's own scale and rotation play
    // no part.
    return up ? up->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* up = parent();
    localPosition = up ? up->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
    const Transform* up = parent();
    // Angles simply add up along the chain and are not wrapped to 0..360.
    return localRotationZ + (up ? up->rotationZ() : 0);
}

void Transform::SetRotationZ(float worldDegrees) {
    const Transform* up = parent();
    // Under a parent turned by 30, a world angle of 90 is stored as 60.
    localRotationZ = worldDegrees - (up ? up->rotationZ() : 0);
}

Vec3 Transform::lossyScale() const {
    const Transform* up = parent();
    Vec3 s = up ? up->lossyScale() : Vec3::One();
    // Scales multiply axis by axis, without regard to rotations between the levels.
    return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *owner_;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent_) {
        return;
    }
    // The walk starts at the target itself, so parenting an object to itself is refused too.
    for (GameObject* up = target; up; up = up->parent_) {
        if (up == &self) {
            return;  // cannot move an object under its own descendant
        }
    }
    // Everything that depends on the old parent chain has to be read before parent_ changes.
    const bool wasActive = self.activeInHierarchy();
    const Vec3 worldPosition = position();
    const float worldRotation = rotationZ();
    const Vec3 worldScale = lossyScale();

    auto& from = SiblingsOf(self);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &self; });
    // Ownership is taken out before the emptied entry is erased; erasing first would destroy the
    // object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    // Without a parent the object becomes a root of the scene it is in.
    Scene* scene = target ? target->scene_ : self.scene_;
    self.parent_ = target;
    auto& to = target ? target->children_ : scene->roots_;
    to.push_back(std::move(owned));
    std::vector<GameObject*> stack{&self};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Descendants carry their own scene_ pointer, so the whole subtree must follow into the
        // new scene.
        o->scene_ = scene;
        for (auto& child : o->children_) {
            stack.push_back(child.get());
        }
    }

    // parent_ is the new one by now, so the setters convert into its space. A world scale of 4
    // under a parent scaled by 2 becomes a local scale of 2. Without worldPositionStays the local
    // values are kept and the object may jump.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotationZ(worldRotation);
        const Vec3 parentScale = target ? target->transform().lossyScale() : Vec3::One();
        auto divide = [](float v, float s) { return s == 0 ? 0 : v / s; };
        localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                      divide(worldScale.z, parentScale.z)};
    }
    // The move may have changed the ancestors' flags or the scene, so the active state is compared
    // as in GameObject::SetActive.
    if (!wasActive && self.activeInHierarchy()) {
        Engine::Get().Wake(self);
    } else if (wasActive && !self.activeInHierarchy()) {
        Engine::Get().OnDeactivated(self);
    }
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return &owner_->children_[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    // For "a/b/c" this is "a", and "b/c" goes to the recursive call. Without a slash it is the
    // whole path.
    const std::string_view first = path.substr(0, slash);
    for (auto& child : owner_->children_) {
        if (child->name == first) {
            if (slash == std::string_view::npos) {
                return &child->transform();
            }
            // Siblings may share a name, so a failed search below one goes on to the next.
            // Inactive children are found as well.
            if (Transform* found = child->transform().Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto& siblings = SiblingsOf(*owner_);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == owner_) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingsOf(*owner_);
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The index counts after removal, so it is the final place: moving A to 2 in A B C D leaves B
    // C D, then B C A D.
    siblings.insert(siblings.begin() + to, std::move(owned));
}

// The size is one past the end, and SetSiblingIndex clamps it to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingsOf(*owner_).size())); }

}  // namespace engine
