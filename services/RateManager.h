#pragma once
// Offers the store's in-app review once, at the second start: shows a tip while the review is
// being prepared, then hands over to the store's flow.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class RateManager : public engine::Behaviour<RateManager> {
public:
    static constexpr const char* KEY_START_TIME = "startTime";
    static constexpr int REVIEW_START = 2;  // the start that offers the review
    static constexpr int MAX_COUNTED = 3;   // starts are counted up to this

    engine::Ref<engine::GameObject> tip;  // shown while the review is being prepared

    // Starts counted so far, in the engine's store; writes save it.
    static int startTime();
    static void SetStartTime(int count);

    void Start() override;  // counts this start; the second runs LocalRate
    // The review flow. A request that fails hides the tip again.
    void LocalRate();
};
