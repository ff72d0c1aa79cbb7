#pragma once
// Internal to the tween library: what a tween writes. A track reads its start value when the
// tween starts and then writes the value for an eased progress (0 start, 1 end, beyond for
// back easing). Tracks on scene objects hold Refs, so a destroyed object is seen, not touched.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual bool Alive() const = 0;  // false once the object it writes is gone
    virtual void Begin() = 0;
    virtual void Apply(float eased) = 0;
};

// Blends with exact ends: 0 gives `from` and 1 gives `to`, bit for bit.
inline float Mix(float from, float to, float t) {
    return from * (1 - t) + to * t;
}
inline Vec2 Mix(Vec2 from, Vec2 to, float t) {
    return {Mix(from.x, to.x, t), Mix(from.y, to.y, t)};
}
inline Vec3 Mix(Vec3 from, Vec3 to, float t) {
    return {Mix(from.x, to.x, t), Mix(from.y, to.y, t), Mix(from.z, to.z, t)};
}
inline Color Mix(Color from, Color to, float t) {
    return {Mix(from.r, to.r, t), Mix(from.g, to.g, t), Mix(from.b, to.b, t), Mix(from.a, to.a, t)};
}

// A value of type T on an object of type O, read and written through two plain functions.
template <class O, class T>
class PropertyTrack final : public TweenTrack {
public:
    using Getter = T (*)(const O&);
    using Setter = void (*)(O&, T);

    PropertyTrack(O& owner, Getter get, Setter set, T to)
        : owner_(&owner), get_(get), set_(set), to_(to) {}

    bool Alive() const override { return static_cast<bool>(owner_); }
    void Begin() override { from_ = get_(*owner_); }
    void Apply(float eased) override { set_(*owner_, Mix(from_, to_, eased)); }

private:
    Ref<O> owner_;
    Getter get_;
    Setter set_;
    T from_{};
    T to_;
};

// A float behind caller-supplied functions; the caller keeps them valid (or sets a target).
class FunctionTrack final : public TweenTrack {
public:
    FunctionTrack(std::function<float()> get, std::function<void(float)> set, float to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}

    bool Alive() const override { return true; }
    void Begin() override { from_ = get_ ? get_() : 0; }
    void Apply(float eased) override {
        if (set_) {
            set_(Mix(from_, to_, eased));
        }
    }

private:
    std::function<float()> get_;
    std::function<void(float)> set_;
    float from_ = 0;
    float to_;
};

// Rocks a transform's local z rotation through random swings and back to where it started.
class ShakeRotationTrack final : public TweenTrack {
public:
    ShakeRotationTrack(Transform& transform, float duration, float strength, int vibrato,
                       float randomness, bool fadeOut);

    bool Alive() const override { return static_cast<bool>(transform_); }
    void Begin() override;
    void Apply(float eased) override;

private:
    Ref<Transform> transform_;
    float duration_;
    float strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    float rest_ = 0;
    std::vector<float> swings_;  // offsets from rest at evenly spaced times; first and last 0
};

}  // namespace engine
