#pragma once
// Registration of the scene components reachable through a class-wide `instance`: the first to
// wake registers itself; a later copy (its scene was loaded again, or a second one was placed)
// destroys its own object and leaves the registration alone. Call from Awake; false means
// `self` is such a copy, so the caller skips the rest of its set-up.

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
