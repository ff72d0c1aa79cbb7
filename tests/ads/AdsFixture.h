#pragma once
// The play scene's interface with its ad components (facade, pre-roll, bridges) and a play
// controller behind them, booted headless over the desktop test ad network and the Android
// activity stand-in, which the tests steer by hand.

#include <algorithm>
#include <string>

#include "ads/ADMgr.h"
#include "ads/PreShowInter.h"
#include "ads/TestKestrinActivity.h"
#include "engine/platform/SdkFakes.h"
#include "tests/support/Harness.h"

namespace tessera::test {

class AdsTest : public GameTest {
protected:
    AdsTest();
    ~AdsTest() override;

    void Start();  // boots the scene and runs its first frame

    engine::FakeAdMediation& ads() { return engine::DefaultFakeSdks().ads; }
    TestKestrinActivity& activity() { return kestrin(); }
    ADMgr& facade() { return *ADMgr::instance; }
    PreShowInter& preRoll() { return *PreShowInter::instance; }

    int CallsOf(const std::string& call) {
        return static_cast<int>(std::count(ads().calls.begin(), ads().calls.end(), call));
    }
    int LinesLogged(const std::string& text);
    // Frames until `condition` holds, at most `seconds`; false if it never did.
    template <class Condition>
    bool WaitFor(Condition condition, double seconds = 10) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !condition(); ++frame) {
            Frames(1);
        }
        return condition();
    }
    // The facade's interstitial attempt, its pre-roll run out, the advert open.
    void ShowInterstitialThroughPreRoll();
};

}  // namespace tessera::test
