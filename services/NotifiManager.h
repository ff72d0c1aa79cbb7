#pragma once
// The notice banner: slides in from the top edge, plays its sound and slides back after three
// seconds, or at once when tapped. One banner lives for the whole run (it survives scene loads;
// the copies of later scene loads remove themselves). Besides the reward it shows the player
// notices of the game (engine::PlayerNotices), one after the other.

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class NotifiManager : public engine::Behaviour<NotifiManager> {
public:
    static inline engine::Ref<NotifiManager> instance;

    static constexpr const char* BACKGROUND_NAME = "notifibg_img";  // the banner's tap target
    static constexpr float SHOWN_OFFSET = 237;  // canvas units below its resting height
    static constexpr float MOVE_SECONDS = 1;
    static constexpr float SHOWN_SECONDS = 3;
    static constexpr const char* REWARD_TEXT = "Reward collected!";

    engine::Ref<engine::RectTransform> notifi;   // the banner
    engine::Ref<engine::Text> message;           // its text
    engine::Ease curve = engine::Ease::OutQuad;  // share of the way covered over a move
    engine::Ref<engine::AudioSource> audio;      // the notice sound
    float sPos = 0;                              // the banner's resting height, read at start

    void Start() override;
    // A tap on the banner hides it; a waiting player notice is shown once the banner is free.
    void Update() override;

    void ShowNotice();  // the reward's notice
    void ShowNotice(const std::string& text);
    void HideNotice();
    // Moves the banner to height `target` over `time` seconds of game time along `curve`.
    // A move started while another runs does not stop it.
    void MoveNotice(float time, float target);

private:
    engine::Routine MoveSteps(float time, float target);

    double freeAt_ = 0;  // game time when the banner has shown its notice and is back
};
