#pragma once
// Base of all behaviour attached to game objects.
//
// Hooks, called by the engine on the main thread:
//   Awake()  once, when the component is first part of an active object in a loaded scene
//            (components made while a scene is being built wake after the builder returns,
//            so their fields are wired by then); also when disabled.
//   Start()  once, before its first Update, in the first frame it is enabled and active.
//   Update() every frame while enabled and active, in the order components woke.
//   OnApplicationPause(bool paused), OnApplicationFocus(bool focused): to every active one.
//   OnDestroy() once, when a woken component is destroyed (end of frame, or scene unload).
//
// Timed calls by name (Invoke*) and routines follow the game's time scale unless the routine
// waits in real time. Both die with the component; routines also stop when its object is
// deactivated.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // a clone: not attached, not awake
    ~Component() override = default;

    GameObject& gameObject() const;
    Transform& transform() const;
    bool enabled = true;
    // Enabled and on an active object of a loaded scene.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnDestroy() {}

    // A copy of this component for Instantiate; made by Behaviour<T> from the copy constructor.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a whole hierarchy is cloned: point Refs that named objects inside the original at
    // their copies. Components that refer to their own children override it.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    // Calls `call` once after `delay` seconds of game time.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    // Calls `call` after `delay` seconds, then every `period` seconds, until cancelled.
    void InvokeRepeating(const std::string& name, float delay, float period,
                         std::function<void()> call);
    void CancelInvoke(const std::string& name);  // safe from inside the call itself
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    RoutineId StartCoroutine(Routine routine);  // runs to its first wait at once
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

// The base to derive game components from: supplies Clone through the copy constructor.
// class Manager : public engine::Behaviour<Manager> { ... };
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
