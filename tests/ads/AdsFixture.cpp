/*
 * Boots the play scene for the ad tests and offers helpers to count log lines and to run an
 * interstitial through its pre-roll. The event centre is shared by the whole process, so it is
 * cleared before and after each test and no listener leaks into the next.
 */
#include "tests/ads/AdsFixture.h"

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "infra/ComEventCenter.h"
#include "scenes/Assets.h"
#include "tests/support/UiScene.h"

namespace tessera::test {

AdsTest::AdsTest() {
    ComEventCenter::Clear();
}

AdsTest::~AdsTest() {
    ComEventCenter::Clear();
}

void AdsTest::Start() {
    GenerateAssetsOnce();
    session->idTypeGame = Data::VARIANT_CLASSIC_10;
    session->Init();
    session->countHelp = 3;  // past the tutorial
    engine::Engine::Get().RegisterScene("Ads", [this] { BuildUiWithController(session); });
    Boot("Ads");
}

int AdsTest::LinesLogged(const std::string& text) {
    return static_cast<int>(
        std::count_if(backend().logLines().begin(), backend().logLines().end(),
                      [&](const engine::LogLine& line) { return line.text == text; }));
}

void AdsTest::ShowInterstitialThroughPreRoll() {
    facade().ShowInterstitialAd();
    ASSERT_TRUE(preRoll().counting());
    // One second of slack beyond the countdown; a failed ASSERT here ends only this helper, not
    // the calling test.
    ASSERT_TRUE(WaitFor([&] { return ads().showing(); }, PreShowInter::kCountdownSeconds + 1));
}

}  // namespace tessera::test
