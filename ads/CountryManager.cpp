/*
 * Registers the region setting at Awake and keeps it across scene loads.
 */
#include "ads/CountryManager.h"

#include "infra/SceneInstance.h"

void CountryManager::Awake() {
    RegisterKeptAcrossLoads(instance, *this);
}
