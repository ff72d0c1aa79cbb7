// Playing one node at a point of its own time: plain tweens are a pure function of the time;
// sequences step their timeline from where it was, loop by loop, so each callback and each
// completion inside runs once per loop however large the step.

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Frame steps add up with rounding: a mark counts as reached within the clock's tolerance.
bool Reached(double mark, double time) {
    return time + Time::kEpsilon >= mark;
}

struct LoopPosition {
    std::int64_t loop = 0;
    double offset = 0;  // seconds into that loop
    bool finished = false;
};

LoopPosition Locate(const TweenNode& node, double t) {
    if (node.duration <= 0) {
        return {std::max(node.loops, 1) - 1, 0, true};
    }
    if (node.loops > 0 && Reached(node.duration * node.loops, t)) {
        return {node.loops - 1, node.duration, true};
    }
    const auto loop = static_cast<std::int64_t>(std::floor(t / node.duration));
    return {loop, t - static_cast<double>(loop) * node.duration, false};
}

bool Backward(const TweenNode& node, std::int64_t loop) {
    return node.loopType == LoopType::Yoyo && loop % 2 == 1;
}

// False while it waits for its delay, or if reading its start value killed it.
bool Start(TweenNode& node, double elapsed) {
    if (node.started) {
        return true;
    }
    if (!Reached(node.delay, elapsed)) {
        return false;
    }
    node.started = true;
    if (node.track) {
        node.track->Begin();
    }
    return node.alive;
}

bool PlayTween(TweenNode& node, double t) {
    const LoopPosition at = Locate(node, t);
    float progress = at.finished ? 1.0f : static_cast<float>(at.offset / node.duration);
    if (Backward(node, at.loop)) {
        progress = 1 - progress;
    }
    if (node.track) {
        node.track->Apply(EaseValue(node.ease, progress));
    }
    return at.finished;
}

void RunCompletion(TweenNode& node) {
    if (node.onComplete) {
        node.onComplete();
    }
}

TweenNode* PlayableChild(const SequenceEntry& entry) {
    TweenNode* child = TweenManager::Get().Find(entry.tween);
    return child && TweenManager::CanPlay(*child) ? child : nullptr;
}

// Forward within the current loop up to `now`: callbacks passed are called, tweens begun are
// played, tweens passed are played to their end and complete.
void StepForward(TweenNode& sequence, double now) {
    auto& entries = sequence.timeline->entries;
    for (std::size_t i = 0; i < entries.size() && sequence.alive; ++i) {
        SequenceEntry& entry = entries[i];
        if (entry.done) {
            continue;
        }
        if (!Reached(entry.at, now)) {
            break;
        }
        if (entry.tween == TweenId{}) {
            entry.done = true;
            entry.call();
            continue;
        }
        TweenNode* child = PlayableChild(entry);
        if (!child) {
            continue;
        }
        const bool atEnd = Reached(entry.at + entry.span, now);
        PlayTo(*child, atEnd ? entry.span : now - entry.at);
        if (atEnd && sequence.alive && child->alive) {
            entry.done = true;
            RunCompletion(*child);
        }
    }
}

// Backward within the current loop down to `now`, latest first: a tween the playhead has come
// back into is played at its point, one it has left behind rests at its start.
void StepBackward(TweenNode& sequence, double now) {
    auto& entries = sequence.timeline->entries;
    for (std::size_t i = entries.size(); i-- > 0 && sequence.alive;) {
        SequenceEntry& entry = entries[i];
        if (entry.rewound || entry.tween == TweenId{} || Reached(entry.at + entry.span, now)) {
            continue;
        }
        TweenNode* child = PlayableChild(entry);
        if (!child || !child->started) {
            continue;
        }
        const bool atStart = now <= entry.at + Time::kEpsilon;
        PlayTo(*child, atStart ? 0 : now - entry.at);
        entry.rewound = atStart;
    }
}

void PlayLoopTo(TweenNode& sequence, double offset) {
    if (Backward(sequence, sequence.timeline->loop)) {
        StepBackward(sequence, sequence.duration - offset);
    } else {
        StepForward(sequence, offset);
    }
}

void BeginLoop(TweenNode& sequence) {
    SequenceTimeline& timeline = *sequence.timeline;
    for (auto& entry : timeline.entries) {
        entry.done = false;
        entry.rewound = false;
    }
    if (sequence.loopType != LoopType::Restart) {
        return;
    }
    for (std::size_t i = timeline.entries.size(); i-- > 0 && sequence.alive;) {
        TweenNode* child = PlayableChild(timeline.entries[i]);
        if (child && child->started) {
            PlayTo(*child, 0);
        }
    }
}

bool PlaySequence(TweenNode& sequence, double t) {
    SequenceTimeline& timeline = *sequence.timeline;
    const LoopPosition target = Locate(sequence, t);
    while (timeline.loop < target.loop && sequence.alive) {
        PlayLoopTo(sequence, sequence.duration);
        if (sequence.alive) {
            ++timeline.loop;
            BeginLoop(sequence);
        }
    }
    if (sequence.alive) {
        PlayLoopTo(sequence, target.finished ? sequence.duration : target.offset);
    }
    return target.finished && sequence.alive;
}

}  // namespace

bool PlayTo(TweenNode& node, double elapsed) {
    if (!Start(node, elapsed)) {
        return false;
    }
    const double t = std::max(0.0, elapsed - node.delay);
    return node.timeline ? PlaySequence(node, t) : PlayTween(node, t);
}

}  // namespace engine
