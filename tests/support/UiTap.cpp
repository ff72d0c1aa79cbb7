/*
 * Turns a UI element's placement into a screen point and plays a two-frame tap there.
 */
#include "tests/support/UiTap.h"

#include <gtest/gtest.h>

#include "engine/ui/UiLayout.h"

namespace tessera::test {

engine::Vec2 UiScreenCentre(const engine::GameObject& element) {
    const auto placement = engine::PlacementOf(element);
    EXPECT_TRUE(placement.has_value()) << element.name << " is not under an enabled Canvas";
    return placement ? placement->toScreen.Apply(placement->rect.center()) : engine::Vec2{};
}

void TapUi(engine::HeadlessBackend& backend, const engine::GameObject& element) {
    // The point is computed once, so the release lands there even if the first frame moves or
    // hides the element.
    const engine::Vec2 at = UiScreenCentre(element);
    backend.QueueTouch(engine::TouchPhase::Began, at);
    backend.Frames(1);
    backend.QueueTouch(engine::TouchPhase::Ended, at);
    backend.Frames(1);
}

}  // namespace tessera::test
