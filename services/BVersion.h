#pragma once
// The B version: the install counts as a paid one and shows the cash-out entry. It is on when
// the engine's store holds 1 under either key below; once on it stays on.

#include "engine/storage/EngineStorage.h"

class BVersion {
public:
    BVersion() = delete;

    static constexpr const char* KEY_ATTRIBUTE_TO = "GetUnityAttributeTo";
    static constexpr const char* KEY_NOT_ORGANIC = "NOTORGANIC";  // a paid install; not read here
    static constexpr const char* KEY_NOT_ORGANIC_IOS = "NOTORGANICIOS";
    static constexpr int ON = 1;

    static bool IsOn() {
        return engine::EngineStorage::GetInt(KEY_ATTRIBUTE_TO, 0) == ON ||
               engine::EngineStorage::GetInt(KEY_NOT_ORGANIC_IOS, 0) == ON;
    }
    // Writes "GetUnityAttributeTo" = 1 and saves the store.
    static void SwitchOn() {
        engine::EngineStorage::SetInt(KEY_ATTRIBUTE_TO, ON);
        engine::EngineStorage::Save();
    }
};
