#include "infra/Pools.h"
#include "infra/SceneInstance.h"

void Pools::Awake() {
    RegisterSceneInstance(instance, *this);
}

engine::GameObject* Pools::GetObjectForType(const std::string& objectType) {
    const engine::GameObject* original = FindTemplate(objectType);
    if (!original) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*original, &transform());
    copy->name = original->name;
    return copy;
}

void Pools::PoolObject(engine::Ref<engine::GameObject> obj, float time) {
    if (time <= 0) {
        Dispose(obj);
    } else {
        StartCoroutine(DisposeAfter(std::move(obj), time));
    }
}

const engine::GameObject* Pools::FindTemplate(const std::string& name) const {
    for (const auto& prefab : objectPrefabs) {
        if (prefab && prefab->name == name) {
            return prefab.get();
        }
    }
    return nullptr;
}

void Pools::Dispose(const engine::Ref<engine::GameObject>& obj) const {
    // The reference may have gone empty by the time a delayed call gets here, so it is tested
    // before the name is read.
    if (obj && FindTemplate(obj->name)) {
        engine::Destroy(obj.get());
    }
}

engine::Routine Pools::DisposeAfter(engine::Ref<engine::GameObject> obj, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    Dispose(obj);
}
