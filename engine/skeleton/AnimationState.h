#pragma once
// The animations a skeleton plays, on numbered tracks, and the pose they give it. Each track
// plays one animation at a time, looping or once (a finished one holds its last pose until it is
// replaced or cleared), and may queue more to follow it. For each bone and slot property, the
// highest track whose animation keys it wins; what no track keys keeps its setup value.
//
// Time only moves in Update(seconds): the caller decides the clock (frame time, or a fixed step).

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// A bone or slot as the tracks leave it: local values relative to the parent bone.
struct BonePose {
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
};
struct SlotPose {
    std::optional<std::string> sprite;  // nothing: hidden
    Color color = Color::White();
};
struct SkeletonPose {
    std::vector<BonePose> bones;  // by bone index
    std::vector<SlotPose> slots;  // by slot index
};

class AnimationState {
public:
    // Runs when an animation on a track finishes a pass: once at the end of a once-animation, at
    // each wrap of a looping one (at most once per Update). Called after the whole Update, so it
    // may set, queue or clear animations.
    using CompleteHandler = std::function<void(int track, const std::string& animation)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // Plays `animation` on `track` from its start, replacing what the track played and queued.
    // An unknown name (logged) clears the track. Returns whether it plays.
    bool SetAnimation(int track, const std::string& animation, bool loop);
    // Plays `animation` once the track's current pass ends (at once on an idle track).
    bool AddAnimation(int track, const std::string& animation, bool loop);
    void ClearTrack(int track);
    void ClearTracks();

    void Update(float seconds);
    SkeletonPose Pose() const;

    // The animation playing on `track` and its time into it; empty / 0 when idle.
    std::string CurrentAnimation(int track) const;
    float TrackTime(int track) const;

    CompleteHandler onComplete;

private:
    struct Entry {
        std::string name;
        const SkeletonData::Animation* animation = nullptr;
        bool loop = false;
        float time = 0;
        bool completed = false;  // a once-animation that reached its end
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
    };
    std::optional<Entry> MakeEntry(const std::string& animation, bool loop) const;
    Track* TrackAt(int track, bool grow);
    // Advances one track; the names of the passes it finished are added to `completed`.
    static void Advance(Track& track, float seconds, std::vector<std::string>& completed);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
};

}  // namespace engine
