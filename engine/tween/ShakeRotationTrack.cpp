/*
 * Rocks a transform's local z rotation through a list of swing angles. Begin reads the rest angle
 * and rolls the swings, so it must run before Apply, which only interpolates between neighbouring
 * swings.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

ShakeRotationTrack::ShakeRotationTrack(Transform& transform, float duration, float strength,
                                       int vibrato, float randomness, bool fadeOut)
    : transform_(&transform),
      duration_(std::max(0.0f, duration)),
      strength_(strength),
      vibrato_(std::max(0, vibrato)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {}

void ShakeRotationTrack::Begin() {
    rest_ = transform_->localRotationZ;
    // Swings alternate sides; a random deviation of the swing's direction from its side
    // shortens it (cosine), and past 90 degrees may throw it to the other side.
    const int segments = std::max(2, static_cast<int>(std::lround(vibrato_ * duration_)));
    std::uniform_real_distribution<float> deviation(-randomness_, randomness_);
    // The first and last points stay 0, so the motion starts and ends on the rest angle.
    swings_.assign(segments + 1, 0.0f);
    for (int k = 1; k < segments; ++k) {
        // With 5 segments and fadeOut, the first swing gets 4/5 of the strength and the fourth
        // 1/5.
        const float amplitude =
            fadeOut_ ? strength_ * static_cast<float>(segments - k) / segments : strength_;
        const float side = k % 2 == 1 ? 1.0f : -1.0f;
        swings_[k] =
            side * amplitude * std::cos(deviation(TweenManager::Get().random()) * kDegToRad);
    }
}

void ShakeRotationTrack::Apply(float eased) {
    const int segments = static_cast<int>(swings_.size()) - 1;
    const float at = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
    // At progress 1 the index would equal segments and k + 1 would read past the end.
    const int k = std::min(static_cast<int>(at), segments - 1);
    transform_->localRotationZ = rest_ + Mix(swings_[k], swings_[k + 1], at - k);
}

}  // namespace engine
