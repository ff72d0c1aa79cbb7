/*
 * Keeps the playback position of animations on numbered tracks and turns it into a skeleton pose.
 * SetAnimation and AddAnimation fill a track's current entry and queue, Update moves the current
 * entries on and then reports finished passes, and Pose samples them over the setup values without
 * changing any state. Tracks are created on demand when something is played on them, and a track
 * without a current entry adds nothing to the pose.
 */
#include "engine/skeleton/AnimationState.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A track beyond this is a caller's mistake, not a reason to grow without bound.
constexpr int kMaxTracks = 16;

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

std::optional<AnimationState::Entry> AnimationState::MakeEntry(const std::string& animation,
                                                               bool loop) const {
    const SkeletonData::Animation* found = data_ ? data_->FindAnimation(animation) : nullptr;
    if (!found) {
        Log::Warning("skeleton " + (data_ ? data_->name : std::string("(none)")) +
                     ": no animation \"" + animation + "\"");
        return std::nullopt;
    }
    return Entry{animation, found, loop};
}

// With `grow`, creates the tracks up to the one asked for; playing on track 3 first also makes
// idle tracks 0 to 2. Growing may move the vector's storage, so a returned pointer must not be
// kept across another call that can grow it.
AnimationState::Track* AnimationState::TrackAt(int track, bool grow) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Warning("skeleton: no track " + std::to_string(track));
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(track);
    if (index >= tracks_.size()) {
        if (!grow) {
            return nullptr;
        }
        tracks_.resize(index + 1);
    }
    return &tracks_[index];
}

bool AnimationState::SetAnimation(int track, const std::string& animation, bool loop) {
    Track* t = TrackAt(track, true);
    if (!t) {
        return false;
    }
    // The queue goes before the name is looked up, so an unknown name leaves the track idle rather
    // than falling through to older queued entries.
    t->queue.clear();
    t->current = MakeEntry(animation, loop);
    return t->current.has_value();
}

bool AnimationState::AddAnimation(int track, const std::string& animation, bool loop) {
    Track* t = TrackAt(track, true);
    std::optional<Entry> entry = t ? MakeEntry(animation, loop) : std::nullopt;
    // Unlike in SetAnimation, an unknown name leaves what the track plays and queues untouched.
    if (!entry) {
        return false;
    }
    // A finished once-animation still counts as current, so the new entry is queued behind it and
    // taken up by the next Update with a positive step.
    if (t->current) {
        t->queue.push_back(std::move(*entry));
    } else {
        t->current = std::move(entry);
    }
    return true;
}

void AnimationState::ClearTrack(int track) {
    // An unused track is not created just to be cleared. What it played and queued is dropped
    // without a completion call.
    if (Track* t = TrackAt(track, false)) {
        *t = Track{};
    }
}

void AnimationState::ClearTracks() {
    tracks_.clear();
}

// Spends `seconds` on the current entry and carries any excess into queued ones, so one long step
// can finish several. With a duration of 1 at time 0.9, a step of 0.3 reaches 1.2, and the next
// entry starts 0.2 in.
void AnimationState::Advance(Track& track, float seconds, std::vector<std::string>& completed) {
    float remaining = seconds;
    while (track.current) {
        Entry& entry = *track.current;
        const float duration = entry.animation->duration;
        const float time = entry.time + remaining;
        if (time < duration) {
            entry.time = time;
            return;
        }
        // The end of a pass: what is left over goes to the next entry, if one waits.
        if (!entry.completed) {
            completed.push_back(entry.name);
        }
        if (!track.queue.empty()) {
            // For a held entry, time is already at the duration, so the whole step passes to the
            // next entry. A looping entry also gives way here, at the end of its pass.
            remaining = time - duration;
            track.current = std::move(track.queue.front());
            track.queue.pop_front();
            continue;
        }
        // A step over several passes keeps the phase but reports one completion: duration 1 and
        // time 2.5 give 0.5. A zero-length loop takes the other branch, as fmod by zero gives NaN,
        // and is held like a once-animation.
        if (entry.loop && duration > 0) {
            entry.time = std::fmod(time, duration);
        } else {
            entry.time = duration;
            entry.completed = true;
        }
        return;
    }
}

void AnimationState::Update(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0)) {
        return;
    }
    // Collected first and reported after the loop, because a handler may add or clear tracks and
    // so invalidate the vector being walked.
    std::vector<std::pair<int, std::string>> finished;
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        std::vector<std::string> completed;
        Advance(tracks_[t], seconds, completed);
        for (std::string& name : completed) {
            finished.emplace_back(static_cast<int>(t), std::move(name));
        }
    }
    if (onComplete) {
        const CompleteHandler handler = onComplete;  // it may replace itself
        for (const auto& [track, name] : finished) {
            handler(track, name);
        }
    }
}

SkeletonPose AnimationState::Pose() const {
    SkeletonPose pose;
    if (!data_) {
        return pose;
    }
    // Starts from the setup pose, so a property that no track samples keeps its setup value.
    for (const SkeletonData::Bone& bone : data_->bones) {
        pose.bones.push_back({bone.position, bone.rotation, bone.scale});
    }
    for (const SkeletonData::Slot& slot : data_->slots) {
        pose.slots.push_back({slot.sprite, slot.color});
    }
    // Tracks are applied in rising order, so a higher one overwrites a lower one property by
    // property; a timeline that gives no sample leaves the earlier value.
    for (const Track& track : tracks_) {
        if (!track.current) {
            continue;
        }
        const SkeletonData::Animation& animation = *track.current->animation;
        const float time = track.current->time;
        for (const auto& [b, timelines] : animation.bones) {
            const SkeletonData::Bone& setup = data_->bones[static_cast<std::size_t>(b)];
            BonePose& bone = pose.bones[static_cast<std::size_t>(b)];
            if (const auto v = SampleTimeline(timelines.translate, time, 2)) {
                // Samples are relative to the setup pose, not to the result so far, so tracks
                // replace each other instead of adding up. With a setup rotation of 10, samples of
                // 5 on track 0 and 20 on track 1 give 30, not 35. Scale multiplies the setup in
                // the same way, while slot colour and sprite replace it outright.
                bone.position = setup.position + Vec2{(*v)[0], (*v)[1]};
            }
            if (const auto v = SampleTimeline(timelines.rotate, time, 1)) {
                bone.rotation = setup.rotation + (*v)[0];
            }
            if (const auto v = SampleTimeline(timelines.scale, time, 2)) {
                bone.scale = {setup.scale.x * (*v)[0], setup.scale.y * (*v)[1]};
            }
        }
        for (const auto& [s, timelines] : animation.slots) {
            SlotPose& slot = pose.slots[static_cast<std::size_t>(s)];
            if (const auto v = SampleTimeline(timelines.color, time, 4)) {
                slot.color = {(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
            }
            if (const auto* key = SampleAttachment(timelines.attachment, time)) {
                slot.sprite = key->sprite;
            }
        }
    }
    return pose;
}

std::string AnimationState::CurrentAnimation(int track) const {
    // A negative track wraps to a huge index here, but the sign test comes first and stops the
    // lookup. Queries out of range return the idle value without a warning.
    const auto index = static_cast<std::size_t>(track);
    return track >= 0 && index < tracks_.size() && tracks_[index].current
               ? tracks_[index].current->name
               : std::string();
}

float AnimationState::TrackTime(int track) const {
    const auto index = static_cast<std::size_t>(track);
    return track >= 0 && index < tracks_.size() && tracks_[index].current
               ? tracks_[index].current->time
               : 0;
}

}  // namespace engine
