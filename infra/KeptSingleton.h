#pragma once
// Registration of scene components that survive scene loads and keep their first copy: the
// first to wake becomes `instance` and its root object is kept across loads; a later copy
// (its scene was loaded again) destroys its own object and leaves the registration alone.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Call from Awake. Returns false when `self` is a redundant copy (its object is being
// destroyed at the end of this frame), so the caller skips the rest of its set-up.
template <class T>
bool RegisterKeptAcrossLoads(engine::Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        engine::Destroy(&self.gameObject());
        return false;
    }
    instance = &self;
    engine::DontDestroyOnLoad(&self.gameObject());
    return true;
}
