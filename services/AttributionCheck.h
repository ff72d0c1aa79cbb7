#pragma once
// Whether the install counts as a paid one: switches the B version on when it starts, and
// offers two checks with the operator's servers, the attribution query (was the install
// clicked through an advert?) and the package check. The checks run at start only when their
// settings ask for it (off by default).

#include <string>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

class AttributionCheck : public engine::Behaviour<AttributionCheck> {
public:
    // Settings (scene wiring).
    std::string AppName = "Tessera";  // the app's name at the attribution server
    std::string attributionServer;    // "http://host:3838"; empty: no attribution query
    std::string packageCheckServer;   // the root URL of the package-check server; empty: none
    bool attributionCheck = false;    // run the attribution query at start
    bool packageCheck = false;        // run the package check at start

    std::string ifa;  // the advertising identifier once delivered (GetAdID)

    void Start() override;

    // Logs "Attribution changed", writes "NOTORGANIC" = 1 and saves the engine's store.
    void SetToB();
    // Asks for the advertising identifier; it arrives in `ifa`.
    void GetAdID();
    // Waits for `ifa`, then asks the attribution server; 200 switches the B version on, and a
    // body of exactly "1" also runs SetToB.
    void CheckAttributeTo();
    // Asks the package-check server's root; 200 runs SetToB. Whatever the answer, the loading
    // screen may then show the next scene.
    void CheckBPack();

private:
    engine::Routine CheckAttributeToSteps();
    engine::Routine CheckBPackSteps();
};
