#pragma once
// The new-best screen, opened over the game-over screen when a game beat the best score: a
// celebration, the words and the close button growing in over 2 s, then the score and the share
// button. Closing it brings the game-over screen back to the front.

#include <cstdint>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Image.h"

class HighScore : public engine::Behaviour<HighScore> {
public:
    static inline engine::Ref<HighScore> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    static constexpr float kGrowSeconds = 2;
    static constexpr float kShareGrowSeconds = 1;

    // The celebration: light rays swelling behind the score, a crown dropping onto it, stars
    // bursting out and glints around it.
    engine::Ref<engine::SkeletonGraphic> mSkeletonGraphic;
    engine::Ref<engine::GameObject> frame, buttonShare, buttonClose, txt;
    engine::Ref<engine::Image> blackImage;  // dimmer
    engine::Ref<engine::Text> txtScore;     // the new best score
    int32_t bestScore = 0;

    void Awake() override;  // a second copy destroys its own object

    int32_t Best() const { return bestScore; }
    void Best(int32_t value);

    // Opens with `best` (shown once the growth is over), or closes back to the game-over screen.
    void SetActive(bool isActive, int32_t best);
    // The screen may open soon: its pictures are made ahead.
    void PrepareToOpen();
    void CloseButton() { SetActive(false, 0); }
    void ShareButton();  // shares with a screenshot

private:
    void HideParts();
};
