#pragma once
// The in-game header: the running score, the best score, and the settings and red-envelope
// buttons. It holds no rules: the play controller pushes the values, and the buttons go
// through the controller, which decides whether they may act.

#include <cstdint>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "play/PlayScreens.h"

class GamePlayUI : public engine::Behaviour<GamePlayUI>, public ScoreHeader {
public:
    static inline engine::Ref<GamePlayUI> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    engine::Ref<engine::Text> txtScore;  // the running score, decimal digits
    engine::Ref<engine::Text> txtBest;   // the best score, decimal digits
    int32_t score = 0;
    int32_t bestScore = 0;

    void Awake() override;  // a second copy destroys its own object

    // The shown values: setting one stores it and shows its digits.
    int32_t Score() const { return score; }
    void Score(int32_t value);
    int32_t Best() const { return bestScore; }
    void Best(int32_t value);

    void SetScore(int32_t value) override { Score(value); }
    void SetBest(int32_t value) override { Best(value); }
    // A new game: score 0, best from the store (0 when none is stored).
    void ResetScore() override;

    // Opens the settings popup and pauses the game, unless the game is paused already or an
    // effect is running.
    void SettingClick() override;
    // Opens the red-envelope popup, unless the game is paused or an effect is running.
    void RedEnvelopClick() override;
};
