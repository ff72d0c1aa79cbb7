#include "screens/Share.h"

#include "board/Data.h"
#include "engine/core/Log.h"
#include "engine/platform/Sdk.h"
#include "infra/SceneInstance.h"

void Share::Awake() {
    RegisterKeptAcrossLoads(instance, *this);
}

void Share::ShareClick(bool isShareImage) {
    if (isShareImage) {
        engine::Log::Info("share: the screenshot is not part of this build; sharing the link");
    }
    if (engine::ShareSheet* sheet = engine::InstalledSdks().share) {
        sheet->Share(Data::NAME_GAME, Data::LINK_SHARE(), "");
    }
}
