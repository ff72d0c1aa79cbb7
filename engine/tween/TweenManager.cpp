/*
 * Owns the nodes behind the handles and steps them once a frame. Update advances top-level nodes
 * through PlayTo and passes those that reach their end to Finish. Release only marks a node dead
 * and retires its id; Sweep frees the memory once busy_ is back at 0, so callbacks can kill nodes
 * that are still in use further up the stack.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {

namespace {

// The loop an endless node is in: completing it ends that loop.
std::int64_t CurrentLoop(const TweenNode& node) {
    if (!node.started || node.duration <= 0) {
        return 0;
    }
    if (node.timeline) {
        return node.timeline->loop;
    }
    // With delay 0.5, duration 2 and elapsed 5.5 this is floor(5 / 2) = 2, the third loop;
    // Complete then sets loops to 3.
    return static_cast<std::int64_t>(
        std::floor(std::max(0.0, node.elapsed - node.delay) / node.duration));
}

}  // namespace

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenNode& TweenManager::Create() {
    auto node = std::make_unique<TweenNode>();
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].node = node.get();
    node->id = {index, slots_[index].generation};
    node->createdFrame = Time::frameCount();
    nodes_.push_back(std::move(node));
    return *nodes_.back();
}

TweenNode* TweenManager::Find(TweenId id) const {
    if (id.index == 0 || id.index >= slots_.size() ||
        slots_[id.index].generation != id.generation) {
        return nullptr;
    }
    return slots_[id.index].node;
}

bool TweenManager::CanPlay(const TweenNode& node) {
    return node.alive && (node.target == ObjectId{} || Object::Lookup(node.target)) &&
           (!node.track || node.track->Alive());
}

void TweenManager::Release(TweenNode& node) {
    // A second release would list the slot as free twice and hand it to two nodes.
    if (!node.alive) {
        return;
    }
    node.alive = false;
    Slot& slot = slots_[node.id.index];
    slot.node = nullptr;
    // Old handles stop matching before the slot is reused. On wrap-around 0 is skipped, as it
    // marks an empty id.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    freeSlots_.push_back(node.id.index);
    // Update passes over a sequence's tweens, so they have to be released with it.
    if (node.timeline) {
        for (const auto& entry : node.timeline->entries) {
            if (TweenNode* child = Find(entry.tween)) {
                Release(*child);
            }
        }
    }
}

void TweenManager::Finish(TweenNode& node) {
    // Released first, so the callback finds its own handle inactive and cannot complete the node
    // again.
    Release(node);
    if (node.onComplete) {
        auto call = std::move(node.onComplete);
        call();
    }
}

void TweenManager::Complete(TweenNode& node) {
    // A setter may call Kill(true) on the tween being completed; without this it would recurse.
    if (node.completing) {
        return;
    }
    if (!CanPlay(node)) {
        Release(node);
        return;
    }
    node.completing = true;
    ++busy_;
    if (node.loops < 0) {
        node.loops = static_cast<int>(std::min<std::int64_t>(CurrentLoop(node) + 1, INT_MAX));
    }
    PlayTo(node, node.Span());
    // A callback inside PlayTo may have killed the node, and then its completion must not run.
    if (node.alive) {
        Finish(node);
    }
    --busy_;
}

void TweenManager::Kill(TweenNode& node, bool complete) {
    if (complete) {
        Complete(node);
    } else {
        Release(node);
    }
}

int TweenManager::KillWhere(bool complete, const std::function<bool(const TweenNode&)>& match) {
    // Only what exists now: completions that start new tweens must not be chased forever.
    std::vector<TweenId> chosen;
    for (const auto& node : nodes_) {
        if (node->alive && node->TopLevel() && match(*node)) {
            chosen.push_back(node->id);
        }
    }
    int killed = 0;
    for (TweenId id : chosen) {
        // An earlier completion may have ended this one already; it is then not counted.
        if (TweenNode* node = Find(id)) {
            Kill(*node, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    return KillWhere(complete, [](const TweenNode&) { return true; });
}

int TweenManager::KillTarget(ObjectId target, bool complete) {
    if (target == ObjectId{}) {
        return 0;
    }
    return KillWhere(complete, [target](const TweenNode& node) { return node.target == target; });
}

void TweenManager::Update() {
    ++busy_;
    const int frame = Time::frameCount();
    // Nodes made by callbacks are appended as this runs; made this frame, they wait.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        // Callbacks can grow the list, which breaks iterators but not this index or the separately
        // allocated node.
        TweenNode& node = *nodes_[i];
        if (!node.alive || !node.TopLevel() || node.createdFrame == frame) {
            continue;
        }
        if (!CanPlay(node)) {
            Release(node);
            continue;
        }
        node.elapsed += node.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (PlayTo(node, node.elapsed) && node.alive) {
            Finish(node);
        }
    }
    --busy_;
    Sweep();
}

void TweenManager::Sweep() {
    if (busy_ == 0) {
        std::erase_if(nodes_, [](const auto& node) { return !node->alive; });
    }
}

void TweenManager::Clear() {
    for (const auto& node : nodes_) {
        Release(*node);
    }
    Sweep();
    // Restarts the random sequence, so shakes made after a Clear repeat exactly.
    random_.seed(std::mt19937::default_seed);
}

}  // namespace engine
