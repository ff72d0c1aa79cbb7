#pragma once
// Easing curves of the tween library: the standard Penner curves, mapping linear progress
// t in [0, 1] to eased progress. Every curve gives exactly 0 at t <= 0 and exactly 1 at
// t >= 1, so a tween always lands on its start or end value; in between the back curves leave
// [0, 1] (InBack dips below 0 first, OutBack overshoots 1 and settles back).

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InBack,
    OutBack,
    OutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);

}  // namespace engine
