#pragma once
// The new-best screen, opened over the game-over screen when a game beat the best score.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class HighScore : public engine::Behaviour<HighScore> {
public:
    static inline engine::Ref<HighScore> instance;

    engine::Ref<engine::GameObject> frame;  // the panel
    engine::Ref<engine::Image> blackImage;  // dimmer
    engine::Ref<engine::Text> txtScore;     // the new best score
    int32_t bestScore = 0;

    void Awake() override;  // a second copy destroys its own object

    int32_t Best() const { return bestScore; }
    void Best(int32_t value);

    // Opens with `best` shown, or closes back to the game-over screen.
    void SetActive(bool isActive, int32_t best);
    void CloseButton() { SetActive(false, 0); }
};
