#pragma once
// The shadow pool: square overlays of a cell (move previews and the covers of cleared cells),
// recycled. Every shadow it makes is named like its template ("CellShadown"); it acts on
// objects of that name only.

#include <string>
#include <vector>

#include "board/CellShadown.h"
#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "infra/SceneInstance.h"

class PoolsCellShadown : public engine::Behaviour<PoolsCellShadown> {
public:
    static inline engine::Ref<PoolsCellShadown> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    engine::Ref<CellShadown> objectPrefab;                       // template
    std::vector<engine::Ref<CellShadown>> pooledObjects;         // free shadows
    std::vector<engine::Ref<CellShadown>> pooledObjectsSuggest;  // shown as a move preview

    void Awake() override { RegisterSceneInstance(instance, *this); }
    void Start() override;

    // Nothing unless objectType is the template's name. The first free shadow, unparented and
    // activated; with none free, nothing if onlyPooled, else a new copy. isParent puts it under
    // the pool; isSuggest lists it as part of the move preview.
    CellShadown* GetObjectForType(const std::string& objectType, bool onlyPooled, bool isParent,
                                  bool isSuggest);
    // Destroys obj, or deactivates it under the pool and lists it as free.
    void PoolObject(engine::GameObject* obj, bool isDestroy);
    // time 0: back to the free list now; otherwise destroyed after `time` seconds (real time).
    void PoolObject(engine::GameObject* obj, float time);
    // Every preview shadow back to the free list.
    void ResetSuggest();
    // Destroys every object under the pool; both lists are emptied.
    void PoolObjectChild();
    // Destroys every free shadow.
    void PoolObject();

private:
    bool IsOurs(const engine::GameObject* obj) const;
};
