#pragma once
// A general keyed pool of scene objects: every object made for a key stays in the key's list;
// an inactive one is free and is reused before a new one is made. Automatic returns are
// counted in game time (they stop while the time scale is 0).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "infra/SceneSingleton.h"

class ObjectPool : public SceneSingleton<ObjectPool> {
public:
    // Every object made per key: active ones in use, inactive ones free.
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> cache;
    int32_t i = 0;  // objects made by the posed CreateObject so far

    // A free object of the key moved to the pose, or a new copy of go made there (logged with
    // the count made before it). Activated.
    engine::GameObject* CreateObject(const std::string& key, const engine::GameObject& go,
                                     engine::Vec3 position, float rotationZ);
    // A free object of the key, or a new copy of go at the template's pose; activated, and
    // returned to the pool after `time` seconds of game time.
    engine::GameObject* CreateObject(const std::string& key, const engine::GameObject& go,
                                     float time);
    // As above, but a new copy is placed under `parent` (a reused one keeps its parent), and a
    // time of 0 means no automatic return.
    engine::GameObject* CreateObject(const std::string& key, const engine::GameObject& go,
                                     engine::Transform* parent, float time);

    // Deactivates go, if it still exists: it is free again for its key.
    void CollectObject(const engine::Ref<engine::GameObject>& go);
    void CollectObject(const engine::Ref<engine::GameObject>& go, float delay);  // game time

    void Clear(const std::string& key);  // destroys the key's objects and forgets the key
    void ClearAll();

private:
    engine::GameObject* TakeFree(const std::string& key);
    engine::GameObject* Track(const std::string& key, engine::GameObject* made);
};
