#pragma once
// Base of scene components of which one per type is registered and reachable from anywhere.
// The first component of T that wakes in a scene registers itself; later ones stay in the scene
// unregistered. A registered component the engine has destroyed counts as none.
// Deriving classes that override Awake call SceneSingleton<T>::Awake() first.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

template <class T>
class SceneSingleton : public engine::Behaviour<T> {
public:
    // The registered component; else one found in the loaded scene; else a new object
    // "Talmir Single of<type name>" holding a fresh T.
    static T* Instance() {
        if (T* registered = instance.get()) {
            return registered;
        }
        for (engine::Component* c : engine::Engine::Get().LiveComponents()) {
            if (auto* found = dynamic_cast<T*>(c)) {
                instance = found;
                return found;
            }
        }
        auto* object = engine::GameObject::Create("Talmir Single of" + TypeName());
        T* created = object->AddComponent<T>();
        instance = created;
        return created;
    }

    void Awake() override {
        if (!instance) {
            instance = static_cast<T*>(this);
        }
    }

    // When the application quits (and between tests).
    static void ClearInstance() { instance.Reset(); }

    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && demangled ? demangled.get() : typeid(T).name();
    }

    static inline engine::Ref<T> instance;
};
