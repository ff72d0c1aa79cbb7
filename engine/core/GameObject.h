#pragma once
// A scene object: name, tag, layer, active flag, a Transform, components and owned children.
// Objects belong to a scene (the loaded one, the one that survives loads, or the template store).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Makes a root object in the loaded scene, or a child of `parent` (in the parent's scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first active object of that name in the loaded scenes, or nullptr.
    static GameObject* Find(std::string_view name);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto found = GetComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found.push_back(t);
            }
        }
        for (const auto& child : children_) {
            child->CollectInChildren<T>(found, includeInactive);
        }
    }

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
};

// Objects made by Instantiate, original -> copy, for Component::RemapReferences.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { pairs_.push_back({original, copy}); }
    Object* CopyOf(const Object* original) const;
    // A Ref to an object inside the cloned hierarchy becomes a Ref to its copy; others stay.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        Object* copy = CopyOf(ref.get());
        return copy ? Ref<T>(static_cast<T*>(copy)) : ref;
    }

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

// Copies `original` with its components and children into the loaded scene (or under
// `parent`); the copy is named "<name>(Clone)". Components of active copies wake at once.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vec3 worldPosition, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component.gameObject(), parent);
    return copy->GetComponent<T>();
}

// Destroys a game object (with its children) or a component at the end of this frame, or after
// `delay` seconds of game time. Refs to it read empty from then on.
void Destroy(Object* object, float delay = 0);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
