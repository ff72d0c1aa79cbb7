#pragma once
// The game-over screen: the variant's title, the game's score and the best score, and the
// buttons for home (the menu scene), replay, the leaderboard, sharing and rating. When the game
// beat the best, the new-best screen opens on top of it 2.5 s after it opened.

#include <cstdint>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class GameOver : public engine::Behaviour<GameOver> {
public:
    static inline engine::Ref<GameOver> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    engine::Ref<engine::Image> imageShadow;  // dimmer
    engine::Ref<engine::Text> txtScore;      // the game's score
    engine::Ref<engine::Text> txtHighScore;  // the best score
    int32_t score = 0;
    int32_t bestScore = 0;
    engine::Ref<engine::GameObject> frame;                       // the panel
    engine::SpritePtr title88, title1010, titleBomb, titleTime;  // the variants' titles
    engine::Ref<engine::Image> title;

    void Awake() override;  // a second copy destroys its own object

    int32_t Score() const { return score; }
    void Score(int32_t value);
    int32_t Best() const { return bestScore; }
    void Best(int32_t value);

    // Opens (isHigh: and the new-best screen 2.5 s later) or closes the screen.
    void SetActive(bool isActive, bool isHigh);
    // The screen is about to open on a game that ended with `score` (the best now `best`;
    // isHigh: beaten, so the new-best screen opens too): its texts and title are set and its
    // pictures made ahead.
    void PrepareToOpen(int32_t score, int32_t best, bool isHigh);
    void SetScore(int32_t value) { Score(value); }
    void SetBest(int32_t value) { Best(value); }

    // Button handlers, bound in the scene.
    void ReSetButton();  // replay: a new game, and the screen closes
    void HomeButton();   // fades to black and loads the menu scene
    void RankButton();   // opens the leaderboard
    void ShareButton();  // shares the game (no screenshot)
    void RateButton();   // opens the store page

private:
    void ShowTitle();  // the variant's title
};
