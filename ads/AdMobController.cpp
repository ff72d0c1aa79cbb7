/*
 * Registers the component at Awake as the instance kept across scene loads.
 */
#include "ads/AdMobController.h"

#include "infra/SceneInstance.h"

void AdMobController::Awake() {
    RegisterKeptAcrossLoads(instance, *this);
}
