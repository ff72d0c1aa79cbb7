#pragma once
// Sharing the game through the platform's share sheet: the subject is the game's title (the
// setting "share_title"), the text its store link. With a screenshot, the screen at the end of
// the frame goes with it, as "shared img.png" in the cache folder (replacing the last one).
// Where the share sheet only copies the text (the desktop), the short tip "Link copied" shows.
// Kept across scene loads.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/time/Routine.h"
#include "play/PlayScreens.h"

class Share : public engine::Behaviour<Share>, public ScreenShare {
public:
    static inline engine::Ref<Share> instance;
    static constexpr const char* kImageName = "shared img.png";

    engine::SpritePtr tipPlate;  // the sliced plate the tip's text stands on, so it reads anywhere

    void Awake() override;  // kept across scene loads; a second copy destroys its own object

    // Shares the store link, with a screenshot of this frame when isShareImage.
    void ShareClick(bool isShareImage) override;

private:
    engine::Routine ShareRoutine(bool isShareImage);
};
