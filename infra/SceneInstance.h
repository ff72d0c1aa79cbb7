#pragma once
// The one registration rule of the game's components reachable through a class-wide `instance`:
// the first to wake registers itself; a later copy (its scene was loaded again, or a second one
// was placed) destroys its own object and leaves the registration alone. A registration whose
// object the engine has destroyed counts as none, so the next scene's copy registers. Call from
// Awake; false means `self` is such a copy, so the caller skips the rest of its set-up.
// SceneSingleton<T> (the object pool's base) is the one variant: a later copy stays in its scene
// unregistered. Interfaces that lower folders declare register through SceneHook below.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

template <class T>
bool RegisterSceneInstance(engine::Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        engine::Destroy(&self.gameObject());
        return false;
    }
    instance = &self;
    return true;
}

// The same for components that survive scene loads: the first copy's root object is kept.
template <class T>
bool RegisterKeptAcrossLoads(engine::Ref<T>& instance, T& self) {
    if (!RegisterSceneInstance(instance, self)) {
        return false;
    }
    engine::DontDestroyOnLoad(&self.gameObject());
    return true;
}

// An interface that a lower folder declares and a scene component of a higher one implements
// (the board asking the play controller, say): the component registers itself beside its
// `instance`, and the lower folder reaches it through Current() for as long as the component's
// object lives, without naming it.
template <class Interface>
class SceneHook {
public:
    // The registered implementation, or nullptr when none is registered or its object is gone.
    static Interface* Current() { return owner_ ? current_ : nullptr; }
    // Its object, for tying delayed calls to it: they are cancelled when it goes.
    static engine::Ref<engine::Object> Owner() { return owner_; }

    static void Register(Interface& implementation, engine::Object& owner) {
        current_ = &implementation;
        owner_ = &owner;
    }

private:
    static inline Interface* current_ = nullptr;
    static inline engine::Ref<engine::Object> owner_;
};
