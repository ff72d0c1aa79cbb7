/*
 * Lends out sound players and takes them back through one free list. GetObjectForType takes from
 * the front of the list or copies the template when the list is empty; both timed and immediate
 * returns end in ReturnNow, which appends to the back. The clip table is separate: Awake fills it
 * once, for the instance that wins registration, and FindClip looks names up in it.
 */
#include "infra/PoolsSound.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "infra/SceneInstance.h"

void PoolsSound::Awake() {
    if (RegisterKeptAcrossLoads(instance, *this)) {
        LoadSound();
    }
}

Sound* PoolsSound::GetObjectForType(const std::string& /*objectType*/, bool onlyPooled,
                                    bool isParent) {
    // Dead references go before the emptiness test. A list holding nothing else would otherwise
    // look usable, and its front would give no live object instead of leading to a new copy.
    std::erase_if(pooledObjects, [](const engine::Ref<Sound>& free) { return !free; });
    if (!pooledObjects.empty()) {
        Sound* sound = pooledObjects.front().get();
        pooledObjects.pop_front();
        sound->gameObject().SetActive(true);
        if (isParent) {
            sound->transform().SetParent(&transform());
        }
        return sound;
    }
    if (onlyPooled) {
        return nullptr;
    }
    if (!objectPrefab) {
        engine::Log::Error("PoolsSound: no sound object template is set");
        return nullptr;
    }
    const engine::GameObject& original = objectPrefab->gameObject();
    engine::GameObject* copy = engine::Instantiate(original, isParent ? &transform() : nullptr);
    copy->name = original.name;
    return copy->GetComponent<Sound>();
}

void PoolsSound::PoolObject(engine::Ref<Sound> obj, float time) {
    if (time <= 0) {
        ReturnNow(obj);
    } else {
        StartCoroutine(ReturnAfter(std::move(obj), time));
    }
}

// Objects in use are not in the list, so they survive this call and join the emptied list when
// they are returned.
void PoolsSound::PoolObject() {
    for (const engine::Ref<Sound>& free : pooledObjects) {
        if (free) {
            engine::Destroy(&free->gameObject());
        }
    }
    pooledObjects.clear();
}

void PoolsSound::LoadSound() {
    for (const engine::AudioClipPtr& clip : engine::Resources::LoadAllAudioClips("Sounds")) {
        // emplace keeps the first clip when two share a name.
        audioClips.emplace(clip->name, clip);
    }
}

engine::AudioClipPtr PoolsSound::FindClip(const std::string& name) {
    auto it = audioClips.find(name);
    if (it != audioClips.end()) {
        return it->second;
    }
    if (reportedMissing_.insert(name).second) {
        engine::Log::Warning("PoolsSound: no clip \"" + name +
                             "\" in Sounds; the effect is skipped");
    }
    return nullptr;
}

void PoolsSound::ReturnNow(const engine::Ref<Sound>& obj) {
    // Destroyed while in use: nothing to take back. Already free: it must not be listed twice,
    // or two effects would share one player.
    if (!obj || std::find(pooledObjects.begin(), pooledObjects.end(), obj) != pooledObjects.end()) {
        return;
    }
    obj->gameObject().SetActive(false);
    obj->transform().SetParent(&transform());
    pooledObjects.push_back(obj);
}

// obj is taken by value so that the coroutine holds its own reference during the wait; the
// caller's may be gone by then.
engine::Routine PoolsSound::ReturnAfter(engine::Ref<Sound> obj, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    ReturnNow(obj);
}
