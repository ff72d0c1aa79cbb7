// The public face of the tween library: factories that build nodes, and the handle calls.

#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

TweenNode* Live(TweenId id) {
    return TweenManager::Get().Find(id);
}

// The manager owns the node and a handle carries only its id. Factories fill in the rest right
// away, before the node's first step.
TweenNode& NewNode(float duration) {
    TweenNode& node = TweenManager::Get().Create();
    node.duration = std::max(0.0f, duration);
    return node;
}

// T is deduced from `to` alone, so `to` must have the property's own type. The target id is what
// lets the manager drop the tween once the owner is gone.
template <class O, class T>
Tween Animate(O& owner, typename PropertyTrack<O, T>::Getter get,
              typename PropertyTrack<O, T>::Setter set, T to, float duration) {
    TweenNode& node = NewNode(duration);
    node.target = owner.Id();
    node.track = std::make_unique<PropertyTrack<O, T>>(owner, get, set, to);
    return Tween(node.id);
}

// Each write reads the current world position again and replaces one coordinate, so an x tween and
// a y tween can run on the same transform without undoing each other.
template <float Vec3::*Axis>
Tween MoveAxis(Transform& transform, float to, float duration) {
    return Animate(
        transform, [](const Transform& t) { return t.position().*Axis; },
        [](Transform& t, float value) {
            Vec3 p = t.position();
            p.*Axis = value;
            t.SetPosition(p);
        },
        to, duration);
}

template <float Vec3::*Axis>
Tween LocalMoveAxis(Transform& transform, float to, float duration) {
    return Animate(
        transform, [](const Transform& t) { return t.localPosition.*Axis; },
        [](Transform& t, float value) { t.localPosition.*Axis = value; }, to, duration);
}

template <class R>
Tween TintOf(R& renderer, Color to, float duration) {
    return Animate(
        renderer, [](const R& r) { return r.color; }, [](R& r, Color c) { r.color = c; }, to,
        duration);
}

// Touches the alpha alone, while a tint writes the whole colour, alpha included. With both running
// on one renderer, the one written last in the pass decides the alpha.
template <class R>
Tween FadeOf(R& renderer, float toAlpha, float duration) {
    return Animate(
        renderer, [](const R& r) { return r.color.a; }, [](R& r, float a) { r.color.a = a; },
        toAlpha, duration);
}

// Timing options of a tween inside a sequence are fixed by its place in the timeline.
TweenNode* Retimable(TweenId id) {
    // Placing a tween copies its span into the sequence's entry and stretches the sequence to fit;
    // a later change of delay or loops would leave both out of date.
    TweenNode* node = Live(id);
    if (node && !node->TopLevel()) {
        Log::Warning("Tween: delay and loops of a tween inside a sequence cannot change");
        return nullptr;
    }
    return node;
}

// A sequence's timeline is fixed once it plays.
TweenNode* Buildable(TweenId id) {
    // Null covers two cases: a sequence that has ended, which passes silently, and one that has
    // started, which logs a warning.
    TweenNode* sequence = Live(id);
    if (sequence && sequence->started) {
        Log::Warning("Sequence: already playing; build it in the frame it is made");
        return nullptr;
    }
    return sequence;
}

}  // namespace

// ---- handle options ----

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return Live(id_) != nullptr;
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    if (TweenNode* node = Live(id_)) {
        TweenManager::Get().Kill(*node, complete);
    }
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (TweenNode* node = Retimable(id_)) {
        node->delay = std::max(0.0f, seconds);
    }
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (TweenNode* node = Retimable(id_)) {
        // Any negative count becomes -1 and 0 becomes 1, so Span() never multiplies the duration
        // by zero or by a negative number.
        node->loops = loops < 0 ? -1 : std::max(1, loops);
        node->loopType = type;
    }
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool realTime) {
    if (TweenNode* node = Live(id_)) {
        // Update reads this flag on top-level nodes each time it adds the frame's delta, so a
        // change counts from the next step and leaves the time already elapsed alone.
        node->realTime = realTime;
    }
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const Object* target) {
    if (TweenNode* node = Live(id_)) {
        // An empty id unties the tween: CanPlay then skips the target check and KillTarget cannot
        // match it. A track still has its own Alive() check.
        node->target = target ? target->Id() : ObjectId{};
    }
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> call) {
    if (TweenNode* node = Live(id_)) {
        // A node holds a single callback, so a second call replaces the first.
        node->onComplete = std::move(call);
    }
    return static_cast<Self&>(*this);
}

// The member templates are defined in this file and the header declares both instantiations
// extern, so other files link against these two. A new handle type needs a line here and one in
// the header.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

Tween& Tween::SetEase(Ease ease) {
    if (TweenNode* node = Live(id_)) {
        node->ease = ease;
    }
    return *this;
}

// ---- tweens ----

Tween Tween::Move(Transform& transform, Vec3 to, float duration) {
    return Animate(
        transform, [](const Transform& t) { return t.position(); },
        [](Transform& t, Vec3 p) { t.SetPosition(p); }, to, duration);
}

Tween Tween::MoveX(Transform& transform, float to, float duration) {
    return MoveAxis<&Vec3::x>(transform, to, duration);
}

Tween Tween::MoveY(Transform& transform, float to, float duration) {
    return MoveAxis<&Vec3::y>(transform, to, duration);
}

Tween Tween::LocalMove(Transform& transform, Vec3 to, float duration) {
    return Animate(
        transform, [](const Transform& t) { return t.localPosition; },
        [](Transform& t, Vec3 p) { t.localPosition = p; }, to, duration);
}

Tween Tween::LocalMoveX(Transform& transform, float to, float duration) {
    return LocalMoveAxis<&Vec3::x>(transform, to, duration);
}

Tween Tween::LocalMoveY(Transform& transform, float to, float duration) {
    return LocalMoveAxis<&Vec3::y>(transform, to, duration);
}

Tween Tween::Scale(Transform& transform, Vec3 to, float duration) {
    return Animate(
        transform, [](const Transform& t) { return t.localScale; },
        [](Transform& t, Vec3 s) { t.localScale = s; }, to, duration);
}

Tween Tween::Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tween::LocalRotate(Transform& transform, float toDegrees, float duration) {
    return Animate(
        transform, [](const Transform& t) { return t.localRotationZ; },
        [](Transform& t, float z) { t.localRotationZ = z; }, toDegrees, duration);
}

Tween Tween::ShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato,
                           float randomness, bool fadeOut) {
    TweenNode& node = NewNode(duration);
    node.target = transform.Id();
    // The track spreads its swings evenly over progress. The default out-quad curve would rush the
    // first swings and drag out the last ones.
    node.ease = Ease::Linear;
    node.track = std::make_unique<ShakeRotationTrack>(transform, duration, strength.z, vibrato,
                                                      randomness, fadeOut);
    return Tween(node.id);
}

Tween Tween::Tint(SpriteRenderer& renderer, Color to, float duration) {
    return TintOf(renderer, to, duration);
}
Tween Tween::Tint(TextMesh& text, Color to, float duration) {
    return TintOf(text, to, duration);
}
Tween Tween::Tint(Image& image, Color to, float duration) {
    return TintOf(image, to, duration);
}
Tween Tween::Tint(Text& text, Color to, float duration) {
    return TintOf(text, to, duration);
}

Tween Tween::Fade(SpriteRenderer& renderer, float toAlpha, float duration) {
    return FadeOf(renderer, toAlpha, duration);
}
Tween Tween::Fade(TextMesh& text, float toAlpha, float duration) {
    return FadeOf(text, toAlpha, duration);
}
Tween Tween::Fade(Image& image, float toAlpha, float duration) {
    return FadeOf(image, toAlpha, duration);
}
Tween Tween::Fade(Text& text, float toAlpha, float duration) {
    return FadeOf(text, toAlpha, duration);
}

Tween Tween::AnchorPos(RectTransform& rect, Vec2 to, float duration) {
    return Animate(
        rect, [](const RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, Vec2 p) { r.anchoredPosition = p; }, to, duration);
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    TweenNode& node = NewNode(duration);
    node.track = std::make_unique<FunctionTrack>(std::move(getter), std::move(setter), to);
    return Tween(node.id);
}

// The node has neither track nor timeline: its duration is the wait and its completion is the
// call. So Kill(true) runs the call early, Kill() drops it, and OnComplete on the returned handle
// replaces it.
Tween Tween::DelayedCall(float seconds, std::function<void()> call, const Object* target) {
    TweenNode& node = NewNode(seconds);
    node.realTime = true;
    node.onComplete = std::move(call);
    node.target = target ? target->Id() : ObjectId{};
    return Tween(node.id);
}

int Tween::KillAll(bool complete) {
    return TweenManager::Get().KillAll(complete);
}

int Tween::Kill(const Object* target, bool complete) {
    // A null target kills nothing, rather than matching the tweens that have no target.
    return target ? TweenManager::Get().KillTarget(target->Id(), complete) : 0;
}

// ---- sequences ----

Sequence Sequence::Create() {
    // The length starts at 0 and grows as tweens and intervals are added.
    TweenNode& node = NewNode(0);
    node.timeline = std::make_unique<SequenceTimeline>();
    return Sequence(node.id);
}

Sequence& Sequence::Append(Tween tween) {
    const TweenNode* sequence = Live(id_);
    // The current length is the start time: after a 0.2 s interval, a 0.3 s tween is placed at 0.2
    // and the sequence becomes 0.5 s long. For a dead sequence the 0 is unused, since Place
    // returns early.
    return Place(sequence ? sequence->duration : 0, tween);
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    return Place(std::max(0.0f, atSeconds), tween);
}

// Hands a tween over to the sequence. When either side is refused, the tween is left untouched and
// goes on playing by itself at top level.
Sequence& Sequence::Place(double at, Tween tween) {
    TweenNode* sequence = Buildable(id_);
    TweenNode* child = Live(tween.id());
    if (!sequence) {
        return *this;
    }
    if (!child || !child->TopLevel() || child->started || child->timeline) {
        Log::Warning("Sequence: only a tween that has not started and is in no sequence can join");
        return *this;
    }
    if (child->loops < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays once");
        child->loops = 1;
    }
    // From here on the tween is no longer top level, so Update and the kill calls pass over it and
    // it lives and dies with its sequence.
    child->sequence = sequence->id;
    auto& entries = sequence->timeline->entries;
    SequenceEntry entry;
    entry.at = at;
    entry.tween = child->id;
    // Delay 0.1, duration 0.2 and two loops give a span of 0.5.
    entry.span = child->Span();
    // upper_bound finds the first entry strictly later than `at`, so a tween placed at the same
    // time as others goes behind them and ties keep the order of the calls.
    auto after = std::upper_bound(entries.begin(), entries.end(), at,
                                  [](double t, const SequenceEntry& e) { return t < e.at; });
    entries.insert(after, std::move(entry));
    // An inserted tween may end before the others: in a 1 s sequence, a span of 0.3 placed at 0.2
    // changes nothing, but placed at 0.9 it extends the length to 1.2.
    sequence->duration = std::max(sequence->duration, at + child->Span());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenNode* sequence = Buildable(id_)) {
        // A pause is only extra length without an entry; a negative one counts as 0.
        sequence->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    TweenNode* sequence = Buildable(id_);
    if (sequence && call) {
        SequenceEntry entry;
        entry.at = sequence->duration;
        entry.call = std::move(call);
        // No search is needed: spans are never negative, so no entry starts later than the
        // sequence's length and the end of the list keeps the order by `at`.
        sequence->timeline->entries.push_back(std::move(entry));
    }
    return *this;
}

}  // namespace engine
