#pragma once
// The tween library: values of scene objects animated over time, sequences of them, and
// one-shot delayed calls. All of it runs on the main thread in the engine's tween pass
// (after Update, invokes and routines; see Engine.h).
//
//   engine::Tween::Scale(frame, 1.1f, 0.2f).SetLoops(2, engine::LoopType::Yoyo)
//       .OnComplete([] { ... });               // swells and is back at rest after 0.4 s
//   engine::Tween::DelayedCall(0.7f, [] { ... });
//   engine::Sequence::Create().AppendInterval(0.2f).Append(engine::Tween::Scale(hand, 1, 0.3f));
//   engine::Tween::KillAll(true);              // every pending completion runs now
//
// Contract:
//   - Start: a tween made during a frame takes its first time step in the next frame; one
//     made between frames (boot, tests) in the next Frame(). Its start value is read at its
//     first step past its delay, not when it is made.
//   - Time: scaled time (Time::deltaTime) unless SetUpdate(true) asks for real time
//     (Time::unscaledDeltaTime). Delayed calls are real time unless SetUpdate(false).
//   - Targets: a tween of a transform or renderer is tied to it; once it is destroyed the
//     tween is dropped at its next step and its completion never runs.
//   - Kill(true) jumps to the end value and runs the completion at that moment (an endless
//     tween ends with its current loop); Kill() stops where it is and runs nothing. Both are
//     safe from inside any callback of the library, setters included.
//   - Handles are generation-checked: keep them as long as you like. Once the tween has ended
//     or been killed, IsActive() is false and every call on the handle does nothing.

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class TextMesh;
class Transform;

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // odd loops run back from the end value to the start value
};

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never live: a default id is empty
    constexpr bool operator==(const TweenId&) const = default;
};

// Options and control shared by tweens and sequences; setters return the handle for chaining.
template <class Self>
class TweenHandle {
public:
    bool IsActive() const;             // waiting for its delay or playing
    void Kill(bool complete = false);  // see the contract above; nothing once it has ended

    // Delay and loops of a tween are fixed once it is in a sequence (a warning, no change).
    Self& SetDelay(float seconds);  // before the first loop only
    // loops: a count (0 counts as 1) or -1 for endless; an endless tween put into a sequence
    // plays once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetUpdate(bool realTime);  // true: real time, Time::timeScale is ignored
    // Tweens made on an object have it as target already. Kill(target) finds the tween by it,
    // and its destruction drops the tween.
    Self& SetTarget(const Object* target);
    // Runs once, after the last loop. A tween inside a sequence runs it each time the
    // sequence plays it to its end (each forward loop of the sequence).
    Self& OnComplete(std::function<void()> call);

    TweenId id() const { return id_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}
    TweenId id_;
};

class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;  // an empty handle: inactive
    explicit Tween(TweenId id) : TweenHandle(id) {}

    Tween& SetEase(Ease ease);  // default kDefaultEase (out-quad); shakes are linear

    // Transforms (target: the transform). World values go through the parent chain.
    static Tween Move(Transform& transform, Vec3 to, float duration);
    static Tween MoveX(Transform& transform, float to, float duration);
    static Tween MoveY(Transform& transform, float to, float duration);
    static Tween LocalMove(Transform& transform, Vec3 to, float duration);
    static Tween LocalMoveX(Transform& transform, float to, float duration);
    static Tween LocalMoveY(Transform& transform, float to, float duration);
    static Tween Scale(Transform& transform, Vec3 to, float duration);
    static Tween Scale(Transform& transform, float uniform, float duration);
    // Local rotation about z in degrees, not wrapped: from 0, 360 is one full turn.
    static Tween LocalRotate(Transform& transform, float toDegrees, float duration);
    // Rocks the local z rotation around its value at the start and ends exactly on it.
    // strength.z: largest swing in degrees (x and y are ignored in 2-D); vibrato: swings per
    // second; randomness: 0..180 degrees of random deviation from strict alternation;
    // fadeOut: the swings die down towards the end.
    static Tween ShakeRotation(Transform& transform, float duration, Vec3 strength,
                               int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // Colours (target: the renderer or UI element); Fade tweens the alpha alone.
    static Tween Tint(SpriteRenderer& renderer, Color to, float duration);
    static Tween Tint(TextMesh& text, Color to, float duration);
    static Tween Tint(Image& image, Color to, float duration);
    static Tween Tint(Text& text, Color to, float duration);
    static Tween Fade(SpriteRenderer& renderer, float toAlpha, float duration);
    static Tween Fade(TextMesh& text, float toAlpha, float duration);
    static Tween Fade(Image& image, float toAlpha, float duration);
    static Tween Fade(Text& text, float toAlpha, float duration);

    // UI layout (target: the rect transform).
    static Tween AnchorPos(RectTransform& rect, Vec2 to, float duration);

    // Any float: read once by `getter` when the tween starts, written by `setter` every step.
    // No target: tie it to one with SetTarget if the setter touches an object.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);

    // Calls `call` once after `seconds` of real time (SetUpdate(false): game time). With a
    // target, its destruction cancels the call.
    static Tween DelayedCall(float seconds, std::function<void()> call,
                             const Object* target = nullptr);

    // Every tween, sequence and delayed call that exists when called (ones their completions
    // start are left running). Returns how many were killed.
    static int KillAll(bool complete = false);
    // Every tween, sequence and delayed call whose target is `target`. A tween inside a
    // sequence is not matched on its own: it goes with its sequence.
    static int Kill(const Object* target, bool complete = false);
    using TweenHandle::Kill;
};

// A timeline of tweens, pauses and callbacks played as one tween. Build it before it starts
// (in the frame it is made). A tween put into a sequence is played by it alone: set the
// tween's own options before adding it. Going backwards (yo-yo loops), a sequence replays
// its tweens in reverse but runs no callbacks or completions; a restart loop first puts every
// tween back to its start value, latest first.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;  // an empty handle: inactive
    static Sequence Create();

    Sequence& Append(Tween tween);                   // after everything so far
    Sequence& Insert(float atSeconds, Tween tween);  // at a fixed time, in parallel
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);

private:
    explicit Sequence(TweenId id) : TweenHandle(id) {}
    Sequence& Place(double at, Tween tween);
};

extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

}  // namespace engine
