// The item tip of the timed and bomb variants in the real play scene: shown the first time a
// game of the variant starts, never again, even when the player quit while it was open.
#include <gtest/gtest.h>

#include "infra/PlayerPrefs.h"
#include "screens/TipController.h"
#include "tests/play/PlayFixture.h"

namespace tessera::test {
namespace {

using Utilities::PlayerPrefs;

class ItemTipTest : public PlayTest, public ::testing::WithParamInterface<int> {
protected:
    ItemTipTest() {
        PlayerPrefs::SetInt(Data::KEY_HELP, 3);  // past the tutorial
        PlayerPrefs::Flush();
    }
    bool TipOpen() const { return TipController::instance->frame->activeSelf(); }
};

TEST_P(ItemTipTest, ShownOnceEvenWhenThePlayerQuitWhileItWasOpen) {
    StartGame(GetParam());
    ASSERT_TRUE(TipOpen());
    EXPECT_EQ(session->idPopup, Data::POPUP_ITEM_TIP);

    // The app is stopped with the tip still open, then started again.
    backend().SendPause(true);
    Restart();
    PlayerPrefs::Unload();
    StartGame(GetParam());

    EXPECT_FALSE(TipOpen());
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);

    // The other item's tip is still to come.
    const int other = GetParam() == Data::VARIANT_TIMED ? Data::VARIANT_BOMBS : Data::VARIANT_TIMED;
    Restart();
    StartGame(other);
    EXPECT_TRUE(TipOpen());
}

INSTANTIATE_TEST_SUITE_P(Variants, ItemTipTest,
                         ::testing::Values(Data::VARIANT_TIMED, Data::VARIANT_BOMBS),
                         [](const auto& info) {
                             return info.param == Data::VARIANT_TIMED ? "Timed" : "Bombs";
                         });

}  // namespace
}  // namespace tessera::test
