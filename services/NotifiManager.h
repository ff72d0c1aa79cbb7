#pragma once
// The notice banner: slides in from the top edge, plays its sound and slides back after three
// seconds, or at once when tapped. One banner lives for the whole run (it survives scene loads;
// the copies of later scene loads remove themselves).

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

class NotifiManager : public engine::Behaviour<NotifiManager> {
public:
    static inline engine::Ref<NotifiManager> instance;

    static constexpr const char* BACKGROUND_NAME = "notifibg_img";  // the banner's tap target
    static constexpr float SHOWN_OFFSET = 237;  // canvas units below its resting height
    static constexpr float MOVE_SECONDS = 1;
    static constexpr float SHOWN_SECONDS = 3;

    engine::Ref<engine::RectTransform> notifi;   // the banner
    engine::Ease curve = engine::Ease::OutQuad;  // share of the way covered over a move
    engine::Ref<engine::AudioSource> audio;      // the notice sound
    float sPos = 0;                              // the banner's resting height, read at start

    void Start() override;
    void Update() override;  // a tap on the banner hides it

    void ShowNotice();
    void HideNotice();
    // Moves the banner to height `target` over `time` seconds of game time along `curve`.
    // A move started while another runs does not stop it.
    void MoveNotice(float time, float target);

private:
    engine::Routine MoveSteps(float time, float target);
};
