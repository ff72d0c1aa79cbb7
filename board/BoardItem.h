#pragma once
// What the three item holders (bombs, collectibles, extra-time items) share: the first live
// item standing on a cell, the hover animation started or stopped on it, a new item made from
// a template under its holder, and the count shown by counted items.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

// The first live item of `items` standing on (i, j), or nullptr.
template <class Item>
Item* FirstItemAt(const std::vector<engine::Ref<Item>>& items, int i, int j) {
    for (const engine::Ref<Item>& item : items) {
        if (item && item->CheckVisible(i, j)) {
            return item.get();
        }
    }
    return nullptr;
}

// The first item on (i, j) starts (isShake) or stops its hover animation.
template <class Item>
void ShakeItemAt(const std::vector<engine::Ref<Item>>& items, int i, int j, bool isShake) {
    if (Item* item = FirstItemAt(items, i, j)) {
        isShake ? item->Shake() : item->Idle();
    }
}

// A copy of `prefab` under the holder's object, named like the template, appended to `items`;
// nullptr without a template.
template <class Item>
Item* MakeItem(const engine::Ref<Item>& prefab, const engine::Component& holder,
               std::vector<engine::Ref<Item>>& items) {
    if (!prefab) {
        return nullptr;
    }
    Item* item = engine::Instantiate(*prefab, &holder.transform());
    item->gameObject().name = prefab->gameObject().name;
    item->gameObject().SetActive(true);
    items.push_back(item);
    return item;
}

// Shows `count` on an item's text.
inline void ShowItemCount(const engine::Ref<engine::TextMesh>& text, int32_t count) {
    if (text) {
        text->text = std::to_string(count);
    }
}
