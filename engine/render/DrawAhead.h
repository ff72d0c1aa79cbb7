#pragma once
// Screens the game expects to show soon (a popup its game is about to open). A backend that
// makes pictures before it can draw them (textures, texts' pictures) makes those of a
// requested screen in frames with time to spare, so the screen's first frames only draw.
// Requests wait here until the backend takes them; a backend without such pictures (headless)
// never does, and a new run of the engine forgets them. Main thread only.
//
//   DrawAhead::Request(panel, 1, 1.1f);  // hidden now; opens soon, swelling to 1.1 x

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::DrawAhead {

struct Screen {
    Ref<GameObject> root;  // active or not; drawn as if it were, where it is placed now
    // Its texts are made at their size now and at every size between these times it (a
    // screen that grows in or swells while it opens).
    float smallestScale = 1, largestScale = 1;
};

// Queues `root`; one already waiting gets the new scales.
void Request(GameObject& root, float smallestScale = 1, float largestScale = 1);
// The screens waiting, oldest first, taken off the queue.
std::vector<Screen> Take();
// Forgets every waiting screen (a new run of the engine).
void Clear();

}  // namespace engine::DrawAhead
