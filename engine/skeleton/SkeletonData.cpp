/*
 * Turns JSON text into a checked skeleton and samples its timelines at a given time. Load fetches
 * the text and passes it to FromJson, which reads bones, then slots, then animations: each later
 * part looks up names in the earlier ones and keeps them as indices. A failed check throws a
 * Refusal that FromJson catches, so a half-read skeleton never gets out. The two samplers do no
 * checks of their own and rely on the readers having refused unsorted keys and values that are not
 * finite.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Every check below throws this with what is wrong; FromJson turns it into its problem text.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& why) {
    throw Refusal(why);
}

// The range is checked on the double, before narrowing, because converting a double beyond the
// float range is undefined. JSON can hold 1e39, for example, which is above FLT_MAX (about 3.4e38)
// and is refused here.
float Number(const Json& value, const std::string& what) {
    if (!value.is_number()) {
        Refuse(what + " is not a number");
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
        Refuse(what + " is out of range");
    }
    return static_cast<float>(number);
}

// The fallback stands in for a missing key only. A key that is present but holds null or a string
// still goes through Number and is refused.
float OptionalNumber(const Json& object, const char* key, float fallback, const std::string& what) {
    const auto it = object.find(key);
    return it == object.end() ? fallback : Number(*it, what + "." + key);
}

// An empty name is refused like a missing one, since names are what lookups and problem texts go
// by.
std::string Name(const Json& object, const std::string& what) {
    const auto it = object.find("name");
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
        Refuse(what + " has no name");
    }
    return it->get<std::string>();
}

// object[key] when it has `type`; an empty value of that type when it is missing.
const Json& Member(const Json& object, const char* key, Json::value_t type,
                   const std::string& what) {
    // These are static because the function returns a reference: a temporary made here would be
    // gone before the caller could use it.
    static const Json kNoList = Json::array();
    static const Json kNoObject = Json::object();
    static const Json kNone;
    const auto it = object.find(key);
    // A missing member of a type other than array or object comes back as JSON null, so callers
    // asking for a string test is_null() to see that it was left out.
    if (it == object.end()) {
        return type == Json::value_t::array    ? kNoList
               : type == Json::value_t::object ? kNoObject
                                               : kNone;
    }
    // The types must match exactly, so a member written out as null is refused rather than taken
    // as missing: "parent": null is an error, no "parent" at all makes a root. This also makes the
    // function unfit for numbers, which the library splits into several types.
    if (it->type() != type) {
        Refuse(what + "." + key + " has the wrong type");
    }
    return *it;
}

// A sprite name or null (hidden).
std::optional<std::string> SpriteName(const Json& value, const std::string& what) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        Refuse(what + " is neither a sprite name nor null");
    }
    return value.get<std::string>();
}

// A value that is not a string is treated as a name that was not found, so both end in the same
// refusal.
SkeletonCurve Curve(const Json& value, const std::string& what) {
    static const std::map<std::string, SkeletonCurve> kCurves = {
        {"linear", SkeletonCurve::Linear},       {"stepped", SkeletonCurve::Stepped},
        {"inQuad", SkeletonCurve::InQuad},       {"outQuad", SkeletonCurve::OutQuad},
        {"inOutQuad", SkeletonCurve::InOutQuad}, {"inBack", SkeletonCurve::InBack},
        {"outBack", SkeletonCurve::OutBack},     {"outBounce", SkeletonCurve::OutBounce}};
    const auto found = value.is_string() ? kCurves.find(value.get<std::string>()) : kCurves.end();
    if (found == kCurves.end()) {
        Refuse(what + " names no known curve");
    }
    return found->second;
}

// The key must already be known to be a non-empty array, as key[0] is read unchecked. Equal times
// are allowed and make a jump: with keys at 0.5 and 0.5, sampling at 0.5 gives the second one.
// Sorted times are what the binary searches in the samplers depend on.
float KeyTime(const Json& key, float previous, const std::string& what) {
    const float time = Number(key[0], what + " time");
    if (time < 0 || time < previous) {
        Refuse(what + " is before the key ahead of it");
    }
    return time;
}

// Keys [time, v1 .. vcount] with an optional curve name last; colour values lie in 0..1.
SkeletonData::Timeline ReadTimeline(const Json& keys, int count, bool unitValues,
                                    const std::string& what) {
    if (!keys.is_array() || keys.empty()) {
        Refuse(what + " is not a list of keys");
    }
    SkeletonData::Timeline timeline;
    for (const Json& key : keys) {
        // One more than `count` for the time in front. A translate key has count 2, so it is 3
        // elements long, or 4 with a curve name.
        const std::size_t values = static_cast<std::size_t>(count) + 1;
        if (!key.is_array() || (key.size() != values && key.size() != values + 1)) {
            Refuse(what + " has a key of the wrong length");
        }
        SkeletonData::Key k;
        // The first key is compared with 0, later ones with the key just accepted, so the whole
        // list ends up in ascending order.
        k.time = KeyTime(key, timeline.empty() ? 0 : timeline.back().time, what);
        for (int v = 0; v < count; ++v) {
            // `count` must not exceed 4, the size of Key::value. Values past `count` keep their
            // default of 0.
            k.value[v] = Number(key[static_cast<std::size_t>(v) + 1], what + " value");
            if (unitValues && (k.value[v] < 0 || k.value[v] > 1)) {
                Refuse(what + " has a colour outside 0..1");
            }
        }
        // Without a name the key keeps the default curve, Linear.
        if (key.size() == values + 1) {
            k.curve = Curve(key.back(), what + " curve");
        }
        timeline.push_back(k);
    }
    return timeline;
}

// Works like ReadTimeline, but a key is exactly [time, sprite]: a sprite cannot be blended, so a
// curve name here is refused as a wrong length.
std::vector<SkeletonData::AttachmentKey> ReadAttachments(const Json& keys,
                                                         const std::string& what) {
    if (!keys.is_array() || keys.empty()) {
        Refuse(what + " is not a list of keys");
    }
    std::vector<SkeletonData::AttachmentKey> timeline;
    for (const Json& key : keys) {
        if (!key.is_array() || key.size() != 2) {
            Refuse(what + " has a key of the wrong length");
        }
        const float time = KeyTime(key, timeline.empty() ? 0 : timeline.back().time, what);
        timeline.push_back({time, SpriteName(key[1], what + " sprite")});
    }
    return timeline;
}

// All four channels are needed; a colour without alpha is refused rather than filled in.
Color ReadColor(const Json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 4) {
        Refuse(what + " is not [r, g, b, a]");
    }
    float c[4];
    for (std::size_t k = 0; k < 4; ++k) {
        c[k] = Number(value[k], what);
        if (c[k] < 0 || c[k] > 1) {
            Refuse(what + " is outside 0..1");
        }
    }
    return {c[0], c[1], c[2], c[3]};
}

// Bones are added one by one, and each is checked against those already in `data`. That keeps
// every parent index below the bone's own, so one pass from front to back meets parents before
// their children and no cycle can arise.
void ReadBones(const Json& root, SkeletonData& data) {
    const Json& bones = Member(root, "bones", Json::value_t::array, "skeleton");
    if (bones.empty()) {
        Refuse("it has no bones");
    }
    for (const Json& b : bones) {
        if (!b.is_object()) {
            Refuse("a bone is not an object");
        }
        SkeletonData::Bone bone;
        bone.name = Name(b, "a bone");
        const std::string what = "bone " + bone.name;
        // FindBone returns the first match, so a second bone of the same name could not be reached
        // by any slot, child or animation.
        if (data.FindBone(bone.name) >= 0) {
            Refuse(what + " is named twice");
        }
        const Json& parent = Member(b, "parent", Json::value_t::string, what);
        if (!parent.is_null()) {
            // The bone itself is not in the list yet, so naming itself as parent fails just like
            // naming a later bone. With root and arm read, a hand under arm gets parent 1 and will
            // itself be index 2.
            bone.parent = data.FindBone(parent.get<std::string>());
            if (bone.parent < 0) {
                Refuse(what + ": its parent must be a bone listed before it");
            }
        }
        bone.position = {OptionalNumber(b, "x", 0, what), OptionalNumber(b, "y", 0, what)};
        bone.rotation = OptionalNumber(b, "rotation", 0, what);
        // Scale falls back to 1, not 0, so that a bone that leaves it out keeps its size.
        bone.scale = {OptionalNumber(b, "scaleX", 1, what), OptionalNumber(b, "scaleY", 1, what)};
        data.bones.push_back(bone);
    }
}

// Must run after ReadBones, because a slot's bone is looked up here and stored as an index. The
// order of the list is kept, as it is the drawing order.
void ReadSlots(const Json& root, SkeletonData& data) {
    const Json& slots = Member(root, "slots", Json::value_t::array, "skeleton");
    for (const Json& s : slots) {
        if (!s.is_object()) {
            Refuse("a slot is not an object");
        }
        SkeletonData::Slot slot;
        slot.name = Name(s, "a slot");
        const std::string what = "slot " + slot.name;
        if (data.FindSlot(slot.name) >= 0) {
            Refuse(what + " is named twice");
        }
        const Json& bone = Member(s, "bone", Json::value_t::string, what);
        // A slot has to hang on a bone: a missing name becomes -1, the same as an unknown one, and
        // both are refused below.
        slot.bone = bone.is_null() ? -1 : data.FindBone(bone.get<std::string>());
        if (slot.bone < 0) {
            Refuse(what + " hangs on no known bone");
        }
        // Looked up directly because null is a valid value here, which Member would refuse. Left
        // out or null, the slot starts hidden.
        if (const auto it = s.find("sprite"); it != s.end()) {
            slot.sprite = SpriteName(*it, what + ".sprite");
        }
        if (const auto it = s.find("color"); it != s.end()) {
            slot.color = ReadColor(*it, what + ".color");
        }
        if (const auto it = s.find("size"); it != s.end()) {
            if (!it->is_array() || it->size() != 2) {
                Refuse(what + ".size is not [width, height]");
            }
            slot.size = {Number((*it)[0], what + ".size"), Number((*it)[1], what + ".size")};
            // Zero is accepted, since (0, 0) stands for the sprite's own size.
            if (slot.size.x < 0 || slot.size.y < 0) {
                Refuse(what + ".size is negative");
            }
        }
        data.slots.push_back(slot);
    }
}

// Keys are sorted, so the last key of each timeline is its latest and only that one is compared.
// An animation without keys gives 0.
float LastKeyTime(const SkeletonData::Animation& animation) {
    float last = 0;
    // A generic lambda, since value timelines and attachment timelines are vectors of different
    // key types.
    auto see = [&last](const auto& keys) {
        if (!keys.empty()) {
            last = std::max(last, keys.back().time);
        }
    };
    for (const auto& [bone, t] : animation.bones) {
        see(t.translate);
        see(t.rotate);
        see(t.scale);
    }
    for (const auto& [slot, t] : animation.slots) {
        see(t.color);
        see(t.attachment);
    }
    return last;
}

// Needs the bones and slots of `data` complete, because names are turned into indices here. Later
// changes to the order of those lists would make the maps point at the wrong ones.
SkeletonData::Animation ReadAnimation(const Json& a, const SkeletonData& data,
                                      const std::string& what) {
    if (!a.is_object()) {
        Refuse(what + " is not an object");
    }
    SkeletonData::Animation animation;
    const Json& bones = Member(a, "bones", Json::value_t::object, what);
    for (const auto& [boneName, timelines] : bones.items()) {
        const std::string on = what + " bone " + boneName;
        const int bone = data.FindBone(boneName);
        if (bone < 0 || !timelines.is_object()) {
            Refuse(on + " is not a bone with timelines");
        }
        // The entry is made even if the object holds no timelines, so an entry in the map may have
        // empty timelines; SampleTimeline gives nothing for those.
        SkeletonData::BoneTimelines& t = animation.bones[bone];
        for (const auto& [kind, keys] : timelines.items()) {
            if (kind == "translate") {
                t.translate = ReadTimeline(keys, 2, false, on + " translate");
            } else if (kind == "rotate") {
                t.rotate = ReadTimeline(keys, 1, false, on + " rotate");
            } else if (kind == "scale") {
                t.scale = ReadTimeline(keys, 2, false, on + " scale");
            } else {
                Refuse(on + " has an unknown timeline " + kind);
            }
        }
    }
    const Json& slots = Member(a, "slots", Json::value_t::object, what);
    for (const auto& [slotName, timelines] : slots.items()) {
        const std::string on = what + " slot " + slotName;
        const int slot = data.FindSlot(slotName);
        if (slot < 0 || !timelines.is_object()) {
            Refuse(on + " is not a slot with timelines");
        }
        SkeletonData::SlotTimelines& t = animation.slots[slot];
        for (const auto& [kind, keys] : timelines.items()) {
            if (kind == "color") {
                // The only timeline read with the 0..1 check; positions, angles and scales may
                // take any finite value, negative ones included.
                t.color = ReadTimeline(keys, 4, true, on + " color");
            } else if (kind == "attachment") {
                t.attachment = ReadAttachments(keys, on + " attachment");
            } else {
                Refuse(on + " has an unknown timeline " + kind);
            }
        }
    }
    // Computed after all timelines are read, since the fallback is the latest key. With keys up to
    // 0.5 and 1 and no "duration" the result is 1. A given duration wins, even one shorter than
    // the last key.
    animation.duration = OptionalNumber(a, "duration", LastKeyTime(animation), what);
    if (animation.duration < 0) {
        Refuse(what + " has a negative duration");
    }
    return animation;
}

// `u` is the fraction of the span that has passed, from 0 up to but not including 1. Stepped
// returns 0 throughout, so the blend stays on the earlier key until the next one is reached.
float Eased(SkeletonCurve curve, float u) {
    switch (curve) {
        case SkeletonCurve::Linear:
            return u;
        case SkeletonCurve::Stepped:
            return 0;
        case SkeletonCurve::InQuad:
            return EaseValue(Ease::InQuad, u);
        case SkeletonCurve::OutQuad:
            return EaseValue(Ease::OutQuad, u);
        case SkeletonCurve::InOutQuad:
            return EaseValue(Ease::InOutQuad, u);
        case SkeletonCurve::InBack:
            return EaseValue(Ease::InBack, u);
        case SkeletonCurve::OutBack:
            return EaseValue(Ease::OutBack, u);
        case SkeletonCurve::OutBounce:
            return EaseValue(Ease::OutBounce, u);
    }
    // Reached only with a value that is none of the enumerators; it is then treated as linear.
    return u;
}

}  // namespace

// A plain scan that gives the first match. While a skeleton is being read it sees just the bones
// added so far, which ReadBones uses to enforce the order.
int SkeletonData::FindBone(const std::string& bone) const {
    for (std::size_t b = 0; b < bones.size(); ++b) {
        if (bones[b].name == bone) {
            return static_cast<int>(b);
        }
    }
    return -1;
}

int SkeletonData::FindSlot(const std::string& slot) const {
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (slots[s].name == slot) {
            return static_cast<int>(s);
        }
    }
    return -1;
}

// The pointer goes into the map, so it is valid only while this skeleton lives and the animation
// is not removed.
const SkeletonData::Animation* SkeletonData::FindAnimation(const std::string& animation) const {
    const auto found = animations.find(animation);
    return found == animations.end() ? nullptr : &found->second;
}

std::optional<SkeletonData> SkeletonData::FromJson(const std::string& text, std::string* problem) {
    // With exceptions turned off, a syntax error gives a discarded value instead of throwing, so
    // it is reported through the same Refusal path as the other problems.
    const Json root = Json::parse(text, nullptr, false);
    try {
        if (root.is_discarded() || !root.is_object()) {
            Refuse("not a JSON object");
        }
        SkeletonData data;
        ReadBones(root, data);
        ReadSlots(root, data);
        const Json& animations = Member(root, "animations", Json::value_t::object, "skeleton");
        for (const auto& [name, a] : animations.items()) {
            // ReadAnimation uses only the bones and slots of `data`, so filling the animations
            // while passing `data` in does no harm.
            data.animations[name] = ReadAnimation(a, data, "animation " + name);
        }
        return data;
    } catch (const Refusal& refusal) {
        // `problem` may be null when the caller only wants to know whether the text was accepted.
        // Exceptions other than Refusal, such as running out of memory, pass through to the
        // caller.
        if (problem) {
            *problem = refusal.what();
        }
        return std::nullopt;
    }
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path) {
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("skeleton " + path + ": no such asset");
        return nullptr;
    }
    std::string problem;
    std::optional<SkeletonData> data = FromJson(*text, &problem);
    if (!data) {
        Log::Error("skeleton " + path + " refused: " + problem);
        return nullptr;
    }
    // FromJson leaves the name empty, so it has to be set here, before the skeleton becomes const.
    data->name = path;
    return std::make_shared<const SkeletonData>(std::move(*data));
}

// `count` must be at most 4. With linear keys of 0 at time 0 and 8 at time 0.5, time 0.25 gives u
// = 0.5 and the value 4.
std::optional<std::array<float, 4>> SampleTimeline(const SkeletonData::Timeline& keys, float time,
                                                   int count) {
    if (keys.empty()) {
        return std::nullopt;
    }
    // The first key after `time`; the one before it starts the span `time` is in.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const SkeletonData::Key& k) { return t < k.time; });
    // Outside the keys there is no span to blend over, so the nearest key is held. A time equal to
    // the last key's lands here too, because the search looks for a strictly later key.
    if (next == keys.begin() || next == keys.end()) {
        const SkeletonData::Key& held = next == keys.begin() ? keys.front() : keys.back();
        return std::array<float, 4>{held.value[0], held.value[1], held.value[2], held.value[3]};
    }
    const SkeletonData::Key& from = *(next - 1);
    // The divisor is above zero even if some keys share a time: from.time is at or before `time`,
    // and next->time is strictly after it.
    const float u = Eased(from.curve, (time - from.time) / (next->time - from.time));
    std::array<float, 4> value{};
    for (int v = 0; v < count; ++v) {
        value[static_cast<std::size_t>(v)] = Lerp(from.value[v], next->value[v], u);
    }
    return value;
}

// The two kinds of nothing differ: nullptr means no key has been reached yet, while a key without
// a sprite means the slot is to be hidden. The pointer goes into `keys` and lasts only as long as
// that vector is unchanged.
const SkeletonData::AttachmentKey* SampleAttachment(
    const std::vector<SkeletonData::AttachmentKey>& keys, float time) {
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const SkeletonData::AttachmentKey& k) { return t < k.time; });
    return next == keys.begin() ? nullptr : &*(next - 1);
}

}  // namespace engine
