#pragma once
// Internal to the tween library: the nodes behind the handles, their registry and the frame
// pass. Nodes live in one list in creation order; a dead node stays in memory until the end of
// the frame's tween pass, so callbacks may kill anything (themselves included) at any time.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// One item of a sequence's timeline: a tween or a callback at a time of one loop.
struct SequenceEntry {
    double at = 0;    // seconds into the loop
    TweenId tween;    // empty for a callback
    double span = 0;  // the tween's delay plus all its loops
    std::function<void()> call;
    bool done = false;     // this loop, going forward: played to its end or called
    bool rewound = false;  // this loop, going backward: back at its start
};

struct SequenceTimeline {
    std::vector<SequenceEntry> entries;  // sorted by `at`, ties in the order they were added
    std::int64_t loop = 0;               // the loop being played
};

struct TweenNode {
    TweenId id;
    TweenId sequence;  // the sequence that plays it; empty at top level
    bool alive = true;

    // options
    double delay = 0;
    double duration = 0;  // one loop; a sequence's is the length of its timeline
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool realTime = false;
    ObjectId target;
    std::function<void()> onComplete;

    // what it plays: a track, a timeline, or neither (a delayed call)
    std::unique_ptr<TweenTrack> track;
    std::unique_ptr<SequenceTimeline> timeline;

    // progress
    int createdFrame = 0;
    double elapsed = 0;  // top level: seconds stepped so far, delay included
    bool started = false;
    bool completing = false;  // Kill(true) is playing it to its end: a second one waits for it

    bool TopLevel() const { return sequence == TweenId{}; }
    double Span() const { return delay + duration * (loops < 0 ? 1 : loops); }
};

class TweenManager {
public:
    static TweenManager& Get();

    TweenNode& Create();                // a new top-level node, first stepped in the next frame
    TweenNode* Find(TweenId id) const;  // live nodes only

    // Live, with its target and the object its track writes still there.
    static bool CanPlay(const TweenNode& node);
    void Kill(TweenNode& node, bool complete);
    int KillAll(bool complete);
    int KillTarget(ObjectId target, bool complete);
    void Release(TweenNode& node);  // dead, with its sequence's tweens; no callback

    void Update();
    void Clear();
    std::mt19937& random() { return random_; }

private:
    struct Slot {
        TweenNode* node = nullptr;
        std::uint32_t generation = 1;
    };

    TweenManager() = default;
    void Complete(TweenNode& node);
    void Finish(TweenNode& node);  // dead, then its completion runs
    int KillWhere(bool complete, const std::function<bool(const TweenNode&)>& match);
    void Sweep();

    std::vector<std::unique_ptr<TweenNode>> nodes_;
    std::vector<Slot> slots_{Slot{}};  // slot 0 is never handed out
    std::vector<std::uint32_t> freeSlots_;
    int busy_ = 0;  // > 0 while callbacks may be on the stack: nodes must not be freed
    std::mt19937 random_;
};

// Plays `node` at `elapsed` seconds of its own time (delay included): starts it on reaching
// its delay, writes its value or steps its timeline. True once it has reached its end.
bool PlayTo(TweenNode& node, double elapsed);

}  // namespace engine
