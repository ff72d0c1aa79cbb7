/*
 * Shows and hides popups around one shared scale pulse: opening turns the dimmer and panel on at
 * once, while closing passes the hiding along as the pulse's completion, so the popup stays
 * visible until it ends.
 */
#include "play/Popup.h"

#include <utility>

#include "engine/render/DrawAhead.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.2f;

}  // namespace

void PulsePopup(engine::Transform& panel, std::function<void()> done) {
    engine::Tween::Kill(&panel, true);
    auto pulse =
        engine::Tween::Scale(panel, kPulseScale, kPulseSeconds).SetLoops(2, engine::LoopType::Yoyo);
    if (done) {
        pulse.OnComplete(std::move(done));
    }
}

void PreparePopup(engine::GameObject& panel) {
    engine::DrawAhead::Request(panel, 1, kPulseScale);
}

void OpenPopup(const engine::Ref<engine::Image>& dimmer, engine::GameObject& panel) {
    // Pulse first: this finishes a close still under way, hiding the popup, and the lines below
    // then show it again; in the other order it would end up hidden.
    PulsePopup(panel.transform());
    if (dimmer) {
        dimmer->enabled = true;
    }
    panel.SetActive(true);
}

void ClosePopup(const engine::Ref<engine::Image>& dimmer, engine::GameObject& panel,
                std::function<void()> done) {
    PulsePopup(panel.transform(),
               [dimmer, target = engine::Ref<engine::GameObject>(&panel), done = std::move(done)] {
                   if (dimmer) {
                       dimmer->enabled = false;
                   }
                   if (target) {
                       target->SetActive(false);
                   }
                   if (done) {
                       done();
                   }
               });
}
