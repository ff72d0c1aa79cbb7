#pragma once
// Frame time. `deltaTime` is scaled by `timeScale` (0 stops scaled waits and animations);
// `unscaledDeltaTime` is real time. Totals are doubles so long sessions stay exact enough.
// The backend advances the clock once a frame (the headless one by an exact fixed step).

namespace engine {

class Time {
public:
    static float deltaTime() { return static_cast<float>(State().delta); }
    static float unscaledDeltaTime() { return static_cast<float>(State().unscaledDelta); }
    static double time() { return State().time; }                  // scaled seconds since boot
    static double unscaledTime() { return State().unscaledTime; }  // real seconds since boot
    static float timeScale() { return State().timeScale; }
    static void SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
    static int frameCount() { return State().frameCount; }
    static int targetFrameRate() { return State().targetFrameRate; }  // -1: as fast as the display
    static void SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

    // Backend side: starts a frame that lasted `realSeconds`.
    static void Advance(double realSeconds);
    static void Reset();

    // Waits compare against these with a tolerance so that n fixed steps reach n * step.
    static constexpr double kEpsilon = 1e-6;

private:
    struct Values {
        double delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0;
        float timeScale = 1;
        int frameCount = 0;
        int targetFrameRate = -1;
    };
    static Values& State();
};

}  // namespace engine
