/*
 * Hands out scene objects by key. Each CreateObject asks TakeFree first, passes a new copy through
 * Track when nothing is free, and activates the result. The active flag is the only record of use,
 * so code elsewhere that deactivates a pooled object also frees it.
 */
#include "infra/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

engine::GameObject* ObjectPool::CreateObject(const std::string& key, const engine::GameObject& go,
                                             engine::Vec3 position, float rotationZ) {
    engine::GameObject* object = TakeFree(key);
    if (object) {
        object->transform().SetPosition(position);
        object->transform().SetRotationZ(rotationZ);
    } else {
        object = engine::Instantiate(go, position);
        object->transform().SetRotationZ(rotationZ);
        engine::Log::Diagnostic(engine::LogLevel::Info, "实例化物体数量：" + std::to_string(i));
        ++i;
        Track(key, object);
    }
    object->SetActive(true);
    return object;
}

engine::GameObject* ObjectPool::CreateObject(const std::string& key, const engine::GameObject& go,
                                             float time) {
    // The template counts only when nothing is free: a reused object stays a copy of whatever it
    // was first made from.
    engine::GameObject* object = TakeFree(key);
    if (!object) {
        object = Track(key, engine::Instantiate(go));
    }
    object->SetActive(true);
    // Unlike the overload with a parent, a time of 0 still schedules a return here.
    CollectObject(object, time);
    return object;
}

engine::GameObject* ObjectPool::CreateObject(const std::string& key, const engine::GameObject& go,
                                             engine::Transform* parent, float time) {
    engine::GameObject* object = TakeFree(key);
    if (!object) {
        object = Track(key, engine::Instantiate(go, parent));
    }
    object->SetActive(true);
    if (time != 0) {
        CollectObject(object, time);
    }
    return object;
}

void ObjectPool::CollectObject(const engine::Ref<engine::GameObject>& go) {
    if (go) {
        go->SetActive(false);
    }
}

void ObjectPool::CollectObject(const engine::Ref<engine::GameObject>& go, float delay) {
    // The reference is captured by value, so an object destroyed before the delay ends reads as
    // empty and is skipped.
    Invoke("CollectObject", delay, [this, go] { CollectObject(go); });
}

// Objects still in use are destroyed too, not just the free ones.
void ObjectPool::Clear(const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end()) {
        return;
    }
    for (const auto& object : it->second) {
        if (object) {
            engine::Destroy(object.get());
        }
    }
    cache.erase(it);
}

void ObjectPool::ClearAll() {
    // Clear erases from the map, which would invalidate a loop running over it, so the keys are
    // copied first.
    std::vector<std::string> keys;
    for (const auto& [key, objects] : cache) {
        keys.push_back(key);
    }
    for (const auto& key : keys) {
        Clear(key);
    }
}

engine::GameObject* ObjectPool::TakeFree(const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end()) {
        return nullptr;
    }
    // Objects destroyed elsewhere are dropped here, so the list only holds live ones.
    std::erase_if(it->second, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    // Has to follow the purge above, because the test dereferences each reference.
    auto free =
        std::find_if(it->second.begin(), it->second.end(),
                     [](const engine::Ref<engine::GameObject>& o) { return !o->activeSelf(); });
    return free == it->second.end() ? nullptr : free->get();
}

engine::GameObject* ObjectPool::Track(const std::string& key, engine::GameObject* made) {
    cache[key].push_back(made);
    return made;
}
