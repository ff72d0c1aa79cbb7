#pragma once
// A skeleton as the artist made it: bones (a tree, each with a setup position, rotation and
// scale relative to its parent), slots (a sprite hung on a bone, drawn in list order: the first
// at the back) and named animations that key bones and slots over time. Units are the units of
// the place it is shown in: world units for a world skeleton, canvas units for a UI one.
//
// JSON form (every field but the names optional):
//   {"bones": [{"name": "root"},
//              {"name": "fuse", "parent": "root", "x": 0.2, "y": 0.3, "rotation": 10,
//               "scaleX": 1, "scaleY": 1}],                     // a parent comes before its child
//    "slots": [{"name": "fuse", "bone": "fuse", "sprite": "bomb_fuse",   // null: hidden
//               "color": [1, 1, 1, 1], "size": [0.3, 0.2]}],             // size: else the sprite's
//    "animations": {"idle": {"duration": 1,                       // else the last key's time
//        "bones": {"fuse": {"rotate": [[0, 0, "inOutQuad"], [0.5, 8], [1, 0]],  // [t, degrees]
//                           "translate": [[0, 0, 0]],            // [t, x, y] over the setup
//                           "scale": [[0, 1, 1], [0.5, 1.1, 0.9]]}},  // [t, x, y] times the setup
//        "slots": {"fuse": {"color": [[0, 1, 1, 1, 1], [1, 1, 0.5, 0.5, 1]],  // [t, r, g, b, a]
//                           "attachment": [[0, "bomb_fuse"], [0.5, null]]}}}}}   // [t, sprite]
// A key's optional last element names the curve from it to the next key: "linear" (default),
// "stepped" (holds), "inQuad", "outQuad", "inOutQuad", "inBack", "outBack", "outBounce".
// Attachments always hold until their next key.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class SkeletonCurve {
    Linear,
    Stepped,
    InQuad,
    OutQuad,
    InOutQuad,
    InBack,
    OutBack,
    OutBounce
};

struct SkeletonData {
    struct Bone {
        std::string name;
        int parent = -1;  // index into bones, -1 for a root; always below the bone's own index
        Vec2 position;
        float rotation = 0;  // degrees, counter-clockwise
        Vec2 scale{1, 1};
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::optional<std::string> sprite;  // nothing: hidden
        Color color = Color::White();
        Vec2 size;  // (0, 0): the sprite's own size
    };
    // One key: up to four values (translate/scale x y, rotate degrees, colour r g b a).
    struct Key {
        float time = 0;
        float value[4] = {0, 0, 0, 0};
        SkeletonCurve curve = SkeletonCurve::Linear;
    };
    using Timeline = std::vector<Key>;  // sorted by time
    struct AttachmentKey {
        float time = 0;
        std::optional<std::string> sprite;
    };
    struct BoneTimelines {
        Timeline translate, rotate, scale;
    };
    struct SlotTimelines {
        Timeline color;
        std::vector<AttachmentKey> attachment;
    };
    struct Animation {
        float duration = 0;                  // seconds
        std::map<int, BoneTimelines> bones;  // by bone index
        std::map<int, SlotTimelines> slots;  // by slot index
    };

    std::string name;  // for log lines
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::map<std::string, Animation> animations;

    int FindBone(const std::string& bone) const;  // -1 when unknown
    int FindSlot(const std::string& slot) const;
    const Animation* FindAnimation(const std::string& animation) const;

    // The skeleton in `text`, checked field by field; nothing (and `problem` set) for a text
    // that is not a well-formed skeleton.
    static std::optional<SkeletonData> FromJson(const std::string& text, std::string* problem);
    // The text asset `path` (as Resources::LoadText takes it) read as a skeleton named `path`;
    // a missing or refused asset is logged as an error and gives nullptr.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path);
};

// `keys` at `time`, `count` values: held before the first key and after the last, eased by each
// key's curve in between. An empty timeline gives nothing.
std::optional<std::array<float, 4>> SampleTimeline(const SkeletonData::Timeline& keys, float time,
                                                   int count);
// The attachment shown at `time`: the last key at or before it; before the first key, nothing.
const SkeletonData::AttachmentKey* SampleAttachment(
    const std::vector<SkeletonData::AttachmentKey>& keys, float time);

}  // namespace engine
