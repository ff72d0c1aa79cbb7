/*
 * Makes end blocks on request and lists each one, so that PoolObject can later destroy them
 * together. The list tolerates blocks that were destroyed elsewhere in the meantime.
 */
#include "board/PoolsBlockEnd.h"

#include "engine/core/GameObject.h"

BlockEndGame* PoolsBlockEnd::GetObjectForType() {
    if (!objectPrefab) {
        return nullptr;
    }
    BlockEndGame* block = InstantiateInSession(*objectPrefab, session, &transform());
    block->gameObject().name = objectPrefab->gameObject().name;
    pooledObjects.push_back(block);
    return block;
}

void PoolsBlockEnd::PoolObject() {
    for (const engine::Ref<BlockEndGame>& block : pooledObjects) {
        if (block) {
            engine::Destroy(&block->gameObject());
        }
    }
    pooledObjects.clear();
}
