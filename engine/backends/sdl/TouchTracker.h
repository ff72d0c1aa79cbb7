#pragma once
// Turns pointer events (real fingers and the mouse) into the touches of each frame. Every
// frame shows at most one change of contact per finger, so a tap whose press and release fall
// between the same two frames is still seen as Began in one frame and Ended in the next; moves
// between frames merge into one Moved at the last position. Fingers get the smallest free
// finger id, so the first (or only) contact, the mouse included, is touch 0.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class TouchTracker {
public:
    // `source` tells contacts apart (SDL finger ids; any fixed value for the mouse).
    void Down(std::int64_t source, Vec2 screen) { Queue(source, Kind::Down, screen); }
    void Move(std::int64_t source, Vec2 screen) { Queue(source, Kind::Move, screen); }
    void Up(std::int64_t source, Vec2 screen) { Queue(source, Kind::Up, screen); }

    // The touches of the next frame, oldest contact first.
    std::vector<Touch> NextFrame();

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vec2 position;
    };
    struct Finger {
        std::int64_t source;
        int fingerId;
        bool down = false;
        Vec2 position;
        std::deque<Event> pending;
    };

    void Queue(std::int64_t source, Kind kind, Vec2 screen);
    static std::optional<Touch> Step(Finger& finger);
    int FreeFingerId() const;

    std::vector<Finger> fingers_;
};

}  // namespace engine
