#pragma once
// Sharing the game through the platform's share sheet. This build shares the store link; the
// screenshot that goes with it comes with the view helpers.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Share : public engine::Behaviour<Share> {
public:
    static inline engine::Ref<Share> instance;

    void Awake() override;  // kept across scene loads; a second copy destroys its own object

    // Opens the share sheet with the store link; isShareImage asks for a screenshot with it.
    void ShareClick(bool isShareImage);
};
