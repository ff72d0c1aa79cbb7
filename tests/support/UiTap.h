#pragma once
// Taps on UI elements for headless tests: the touch goes down on the centre of the element's
// screen box in one frame and comes up there in the next, as a player's tap would.
//
//   TapUi(backend(), *closeButton);   // runs the button's onClick if it is on top and active

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace tessera::test {

// The centre of the element's screen box; fails the test (and returns (0, 0)) when the object
// is not under an enabled Canvas.
engine::Vec2 UiScreenCentre(const engine::GameObject& element);

// Touch down on the element's centre, one frame, touch up there, one frame.
void TapUi(engine::HeadlessBackend& backend, const engine::GameObject& element);

}  // namespace tessera::test
