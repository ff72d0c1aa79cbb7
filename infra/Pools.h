#pragma once
// Short-lived visual effects of the board, made from templates by name and disposed of after
// a delay in real time. Copies are never reused.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

class Pools : public engine::Behaviour<Pools> {
public:
    static inline engine::Ref<Pools> instance;

    std::vector<engine::Ref<engine::GameObject>> objectPrefabs;  // effect templates, by name

    void Awake() override;  // registers; a later copy replaces an earlier one

    // A copy of the first template named objectType, named like it, under this object; nullptr
    // when no template has that name.
    engine::GameObject* GetObjectForType(const std::string& objectType);
    // Destroys obj (at the end of the frame) now for a time of 0 or less, else after `time`
    // seconds of real time; only objects named like a template, others are left alone.
    void PoolObject(engine::Ref<engine::GameObject> obj, float time);

private:
    const engine::GameObject* FindTemplate(const std::string& name) const;
    void Dispose(const engine::Ref<engine::GameObject>& obj) const;
    engine::Routine DisposeAfter(engine::Ref<engine::GameObject> obj, float seconds);
};
