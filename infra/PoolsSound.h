#pragma once
// The pool of sound-effect objects, kept across scene loads, and the clips of the resource
// folder "Sounds" by name. Free objects are reused oldest first: taken from the front of
// `pooledObjects`, returned to its back. There is no upper bound on the number of objects.
//
// An object destroyed by someone else while in use is simply gone: its pending return finds
// nothing and does nothing. A free object destroyed while resting is dropped from the free list
// the next time an object is taken, so a dead object is never handed out.

#include <deque>
#include <map>
#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "infra/Sound.h"

class PoolsSound : public engine::Behaviour<PoolsSound> {
public:
    static inline engine::Ref<PoolsSound> instance;

    engine::Ref<Sound> objectPrefab;                         // template of a sound object
    std::deque<engine::Ref<Sound>> pooledObjects;            // free objects, oldest first
    std::map<std::string, engine::AudioClipPtr> audioClips;  // the "Sounds" clips by name

    // Registers (or destroys this redundant copy) and loads the clips.
    void Awake() override;

    // The oldest free object, activated; else none if onlyPooled; else a new copy of the
    // template named like it. With isParent the object is placed under the pool. objectType is
    // not used.
    Sound* GetObjectForType(const std::string& objectType, bool onlyPooled, bool isParent);
    // Deactivates obj, places it under the pool and appends it to the free list: now for a time
    // of 0 or less, else after `time` seconds of real time (the time scale does not stop it).
    void PoolObject(engine::Ref<Sound> obj, float time);
    // Destroys every free object and empties the free list.
    void PoolObject();
    void LoadSound();  // all clips of "Sounds" into audioClips

    // The clip of that name, or nullptr; a missing name is logged once.
    engine::AudioClipPtr FindClip(const std::string& name);

private:
    void ReturnNow(const engine::Ref<Sound>& obj);
    engine::Routine ReturnAfter(engine::Ref<Sound> obj, float seconds);

    std::set<std::string> reportedMissing_;
};
