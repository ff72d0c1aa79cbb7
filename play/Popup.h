#pragma once
// The popup pulse every popup of the play scene shares, and showing and hiding a popup with it.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

// The popup pulse: `panel` swells to 1.1 over 0.2 s and is back at its resting scale 0.4 s
// after the call (scaled time); `done` runs then. A pulse still running on the panel is
// finished first (its completion runs now), so quick opening and closing never leaves the
// panel swollen or half closed.
void PulsePopup(engine::Transform& panel, std::function<void()> done = {});
// Shows a popup: the dimmer (if any) on, the panel active and pulsing.
void OpenPopup(const engine::Ref<engine::Image>& dimmer, engine::GameObject& panel);
// Has the panel of a popup that is about to open drawn ahead (its pictures made in frames with
// time to spare, pulse sizes included), so its first frames on screen only draw.
void PreparePopup(engine::GameObject& panel);
// Hides a popup: the pulse, then the dimmer (if any) off, the panel inactive, and `done`.
void ClosePopup(const engine::Ref<engine::Image>& dimmer, engine::GameObject& panel,
                std::function<void()> done = {});
