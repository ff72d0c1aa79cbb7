/*
 * Holds scene objects in a tree of ownership: a parent owns its children through unique_ptr, a
 * scene owns its roots, and parent_ and scene_ are plain back pointers. Create places an object in
 * one of those lists, and Attach adds components to it. Changes of active state go to the Engine,
 * which is told only when the state seen through all ancestors flips. Cloning and destruction are
 * forwarded to the Engine as well.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name_)
    : name(std::move(name_)), transform_(std::make_unique<Transform>(*this)) {}

// Children go first, then components, then the transform, so nothing outlives what it points at.
GameObject::~GameObject() {
    children_.clear();
    components_.clear();
}

// An object with no scene, or in the template store, counts as inactive whatever its flags say.
// Otherwise one cleared flag on the way to the root is enough.
bool GameObject::activeInHierarchy() const {
    if (!scene_ || !scene_->isLive()) {
        return false;
    }
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    // Compared before and after the flag changes: under an inactive parent both results are false,
    // so the flag is stored but neither Wake nor OnDeactivated runs.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (!wasActive && activeInHierarchy()) {
        Engine::Get().Wake(*this);
    } else if (wasActive && !activeInHierarchy()) {
        Engine::Get().OnDeactivated(*this);
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        GameObject& up = parent->gameObject();
        raw->parent_ = &up;
        raw->scene_ = up.scene_;
        up.children_.push_back(std::move(object));
    } else {
        Scene& scene = Engine::Get().loadedScene();
        raw->scene_ = &scene;
        scene.roots_.push_back(std::move(object));
    }
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* scene : {&Engine::Get().loadedScene(), &Engine::Get().persistentScene()}) {
        for (GameObject* root : scene->rootObjects()) {
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                // Taking from the back while pushing children in reverse visits the tree depth
                // first, in sibling order. An inactive object is dropped with its whole subtree.
                GameObject* o = stack.back();
                stack.pop_back();
                if (!o->activeSelf_) {
                    continue;
                }
                if (o->name == name) {
                    return o;
                }
                for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
                    stack.push_back(it->get());
                }
            }
        }
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and list entry are set before Wake, so the component is already reachable through its
    // object when it wakes.
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy()) {
        Engine::Get().Wake(c);
    }
}

Object* CloneMap::CopyOf(const Object* original) const {
    if (!original) {
        return nullptr;
    }
    for (const auto& [from, to] : pairs_) {
        if (from == original) {
            return to;
        }
    }
    return nullptr;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Engine::Get().Clone(original, parent);
}

GameObject* Instantiate(const GameObject& original, Vec3 worldPosition, Transform* parent) {
    GameObject* copy = Engine::Get().Clone(original, parent, &worldPosition);
    return copy;
}

void Destroy(Object* object, float delay) { Engine::Get().ScheduleDestroy(object, delay); }

void DontDestroyOnLoad(GameObject* object) { Engine::Get().KeepAcrossLoads(object); }

}  // namespace engine
