#pragma once
// Position, rotation about z (degrees, any value: 720 means two full turns) and scale of a game
// object, relative to its parent. World values are derived through the parent chain.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition;
    float localRotationZ = 0;  // degrees, not wrapped
    Vec3 localScale = Vec3::One();

    GameObject& gameObject() const { return *owner_; }

    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    float rotationZ() const;  // world, sum of the chain
    void SetRotationZ(float worldDegrees);
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;           // this transform's space -> world
    Vec3 InverseTransformPoint(Vec3 world) const;    // world -> this transform's space

    Transform* parent() const;
    // Moves this object under `parent` (nullptr: a root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept, otherwise the local ones.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'; nullptr if none.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

private:
    static std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
    GameObject* owner_;
};

}  // namespace engine
