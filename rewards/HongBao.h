#pragma once
// The red-envelope panel inside the envelope popup: an unopened envelope that a rewarded video
// opens, the amount it held, and a keep button whose video credits that amount to the cash
// balance. Amounts shrink as the balance grows (Cash::DrawEnvelope).

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

class HongBao : public engine::Behaviour<HongBao> {
public:
    static inline engine::Ref<HongBao> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    static constexpr float kCloseButtonDelay = 3;  // real seconds after the amount shows
    static constexpr float kCloseAfterCredit = 1.5f;

    engine::Ref<engine::GameObject> WeiDaKai;      // the unopened view
    engine::Ref<engine::GameObject> DaKai;         // the opened view
    engine::Ref<engine::GameObject> Gift3, Gift4;  // the opened envelope: default / B version
    engine::Ref<engine::Text> CurrentGetText;      // the amount just drawn
    engine::Ref<engine::GameObject> CloseBtn;
    double getdollars = 0;  // drawn by the last opening, credited by the keep video

    void Awake() override;  // a second copy destroys its own object
    void OnDestroy() override;

    void SetActive(bool isActive);  // opens or hides the popup around the panel
    void ClickOpen();
    void CallBack();
    void ClickSave();
    void SaveCallBack();
    void CloseButton();
    double GetCurrentCount() const;

    // The popup around the panel opened or closed.
    void OnPopupShown();
    void OnPopupHidden();

private:
    void Subscribe(bool on);
    void ShowCloseButtonAfter(float seconds, bool thenClose);
    engine::Routine PlayOpening(engine::Ref<engine::GameObject> gift);

    bool subscribed_ = false;
    bool awaitingCredit_ = false;  // an opening whose amount has not been credited yet
    engine::RoutineId opening_;    // the envelope's opening, waiting for the video to go
};
