// Reads arbitrary bytes as a skeleton asset (assets/Skeleton/*.json). A text the reader refuses
// must say why. A skeleton it takes must play safely: every animation on two tracks, looping and
// once, set, queued and cleared, over short, long and odd time steps, always posing every bone
// and slot, with finite values while the keys are finite.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz invariant: %s\n", what.c_str());
    std::abort();
}

void CheckPose(const engine::AnimationState& state, const engine::SkeletonData& data) {
    const engine::SkeletonPose pose = state.Pose();
    if (pose.bones.size() != data.bones.size() || pose.slots.size() != data.slots.size()) {
        Fail("a pose without every bone and slot");
    }
    for (const engine::BonePose& bone : pose.bones) {
        if (!std::isfinite(bone.position.x) || !std::isfinite(bone.position.y) ||
            !std::isfinite(bone.rotation)) {
            Fail("a bone posed at a value that is not finite");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
    std::string problem;
    const auto skeleton = engine::SkeletonData::FromJson(
        std::string(reinterpret_cast<const char*>(data), size), &problem);
    if (!skeleton) {
        if (problem.empty()) {
            Fail("a text was refused without a reason");
        }
        return 0;
    }
    for (std::size_t b = 0; b < skeleton->bones.size(); ++b) {
        if (skeleton->bones[b].parent >= static_cast<int>(b)) {
            Fail("a bone whose parent is not listed before it");
        }
    }
    auto shared = std::make_shared<const engine::SkeletonData>(*skeleton);
    engine::AnimationState state(shared);
    int completions = 0;
    state.onComplete = [&](int, const std::string&) { ++completions; };
    const float steps[] = {0, 1.0f / 24, 0.3f, -1, 1e6f, NAN};
    for (const auto& [name, animation] : skeleton->animations) {
        state.SetAnimation(0, name, true);
        state.AddAnimation(0, name, false);
        state.SetAnimation(1, name, false);
        for (float step : steps) {
            state.Update(step);
            CheckPose(state, *skeleton);
        }
        state.ClearTrack(1);
        CheckPose(state, *skeleton);
    }
    state.ClearTracks();
    CheckPose(state, *skeleton);
    return 0;
}
