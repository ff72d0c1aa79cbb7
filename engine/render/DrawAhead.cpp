/*
 * Keeps the requests in one function-local list that Request fills and Take or Clear empties.
 */
#include "engine/render/DrawAhead.h"

#include <algorithm>
#include <utility>

namespace engine::DrawAhead {

namespace {
std::vector<Screen>& Waiting() {
    static std::vector<Screen> waiting;
    return waiting;
}
}  // namespace

void Request(GameObject& root, float smallestScale, float largestScale) {
    std::vector<Screen>& waiting = Waiting();
    const auto known = std::find_if(waiting.begin(), waiting.end(),
                                    [&](const Screen& screen) { return screen.root == &root; });
    // A repeated request keeps its place in the queue, and its scales replace the old ones rather
    // than widening them.
    if (known != waiting.end()) {
        known->smallestScale = smallestScale;
        known->largestScale = largestScale;
        return;
    }
    waiting.push_back({Ref<GameObject>(&root), smallestScale, largestScale});
}

std::vector<Screen> Take() {
    // Leaves an empty list behind, so requests made while the caller works through the result wait
    // for the next Take.
    return std::exchange(Waiting(), {});
}

void Clear() {
    Waiting().clear();
}

}  // namespace engine::DrawAhead
