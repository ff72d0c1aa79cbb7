/*
 * Switches registered list items on or off by comparing their world position, on one axis chosen
 * by IsX, with a fixed window.
 */
#include "rewards/ScrollManager.h"

void ScrollManager::Start() {
    if (scroRect) {
        // Computed once: with the view at y = 2 and scroRect_MinHight = 3, the window runs from -3
        // to 5.
        scroRect_MaxHight = scroRect->transform().position().y + scroRect_MinHight;
        engine::Ref<ScrollManager> me = this;
        scroRect->onValueChanged.AddListener([me](float) {
            if (me) {
                me->VCValueChanged();
            }
        });
    }
    // Checks the items registered by then without waiting for a scroll; later ones wait for the
    // next value change.
    Invoke("VCValueChanged", 0.1f, [this] { VCValueChanged(); });
}

void ScrollManager::CreateAchieve(engine::GameObject& item) {
    list.emplace_back(&item);
}

void ScrollManager::VCValueChanged() {
    for (const engine::Ref<engine::GameObject>& item : list) {
        if (item) {
            CheckPos(item->transform());
        }
    }
}

void ScrollManager::CheckPos(engine::Transform& item) {
    const engine::Vec3 p = item.position();
    const bool visible = IsX ? (-scroRect_MinLength <= p.x && p.x <= scroRect_MaxLength)
                             : (-scroRect_MinHight <= p.y && p.y <= scroRect_MaxHight);
    if (visible) {
        ShowItem(item.gameObject());
    } else {
        HideItem(item.gameObject());
    }
}

void ScrollManager::ShowItem(engine::GameObject& item) {
    item.SetActive(true);
}

void ScrollManager::HideItem(engine::GameObject& item) {
    item.SetActive(false);
}
