#pragma once
// One finger plays: of the fingers on the screen, only the one that went down while no other
// was down is passed on, until it lifts. A finger that goes down while it is down (in the frame
// it lifts too) is ignored until that finger itself lifts, wherever it moves; the next finger
// to go down with the screen free of played fingers plays. A finger a frame no longer reports
// has left the screen, even without an end: no lost release keeps the screen taken.

#include <optional>
#include <set>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class OneFinger {
public:
    // This frame's touches of the finger that plays (none or one) out of all `touches`.
    std::vector<Touch> Filter(const std::vector<Touch>& touches);

private:
    std::optional<int> playing_;  // the finger that plays, while it is down
    std::set<int> ignored_;       // fingers that went down while another played
};

}  // namespace engine
