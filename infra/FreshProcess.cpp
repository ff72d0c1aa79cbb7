/*
 * Empties the process-wide settings and stores before the game runs again.
 */
#include "infra/FreshProcess.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/SdkFakes.h"
#include "engine/platform/Settings.h"
#include "engine/storage/EngineStorage.h"
#include "engine/time/Time.h"
#include "infra/AudioSwitches.h"
#include "infra/PlayerPrefs.h"

void ResetProcessForAFreshGame(const std::string& assetsDir) {
    engine::Engine::Get().Reset();
    engine::Settings::Clear();
    engine::Settings::LoadFile(assetsDir + "/settings.json");
    engine::Resources::SetRoot(assetsDir);
    engine::EngineStorage::Unload();
    // Unflushed changes are dropped, and the next access runs Load, which works out the file paths
    // and key from the settings in force by then.
    Utilities::PlayerPrefs::Unload();
    AudioSwitches::isSound = AudioSwitches::isMusic = 0;  // read from the preferences unloaded
    engine::ResetFakeSdks();
    engine::Time::SetTimeScale(1);
}
