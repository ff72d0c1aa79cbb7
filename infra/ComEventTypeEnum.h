#pragma once
// The ids of the events published on ComEventCenter.

#include <cstdint>
#include <string>

enum class ComEventTypeEnum : std::int32_t {
    RefreshCallBack = 0,     // a rewarded video paid out a refresh of the piece tray
    ReviveCallBack = 1,      // a rewarded video paid out a revive
    OpenCallBack = 2,        // a rewarded video paid out the opening of a red envelope
    SaveDollarCallBack = 3,  // a rewarded video paid out the keeping of a cash reward
    ShowTips = 4,            // a tip is to be shown; carries a text and a 32-bit integer
    // A drop cleared lines: the count, the piece's colour, where its cleared cells lie (world)
    // and the bonus, for the floating score (int32_t, int32_t, engine::Vec3, int32_t).
    LinesCleared = 5,
};

// The id's name as written above, for error texts; a value outside the list reads as its number.
inline std::string ComEventTypeName(ComEventTypeEnum eventType) {
    switch (eventType) {
        case ComEventTypeEnum::RefreshCallBack:
            return "RefreshCallBack";
        case ComEventTypeEnum::ReviveCallBack:
            return "ReviveCallBack";
        case ComEventTypeEnum::OpenCallBack:
            return "OpenCallBack";
        case ComEventTypeEnum::SaveDollarCallBack:
            return "SaveDollarCallBack";
        case ComEventTypeEnum::ShowTips:
            return "ShowTips";
        case ComEventTypeEnum::LinesCleared:
            return "LinesCleared";
    }
    return std::to_string(static_cast<std::int32_t>(eventType));
}
