#pragma once
// Keeps only the items of a scrolling list that lie inside a visible window active, so a long
// list costs nothing for what cannot be seen. Items register with CreateAchieve; the scroll
// view's value-changed notification re-checks them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

class ScrollManager : public engine::Behaviour<ScrollManager> {
public:
    engine::Ref<engine::ScrollRect> scroRect;
    bool IsX = false;  // a horizontal list
    std::vector<engine::Ref<engine::GameObject>> list;
    // The visible window in world units. scroRect_MaxHight is computed at start from the
    // scroll view's height and scroRect_MinHight.
    float scroRect_MinHight = 0;
    float scroRect_MaxHight = 0;
    float scroRect_MinLength = 0;
    float scroRect_MaxLength = 0;

    void Start() override;

    void CreateAchieve(engine::GameObject& item);
    void VCValueChanged();
    void CheckPos(engine::Transform& item);
    void ShowItem(engine::GameObject& item);
    void HideItem(engine::GameObject& item);
};
