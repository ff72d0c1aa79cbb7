// One finger plays, in the play scene: while a finger drags a piece, a second finger's touches
// lift no piece, place none and press no button, wherever they go down, move and lift.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "infra/PlayerPrefs.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/UiTap.h"

namespace tessera::test {
namespace {

using engine::TouchPhase;
using Utilities::PlayerPrefs;

constexpr int kDragging = 0;  // the finger that drags
constexpr int kOther = 1;     // the second finger

class SecondFingerTest : public PlayTest {
protected:
    SecondFingerTest() {
        PlayerPrefs::SetInt(Data::KEY_HELP, 3);  // past the tutorial
        PlayerPrefs::Flush();
    }
    // A touch of `finger` at a screen point, seen in the next frame, which runs.
    void TouchFrame(int finger, TouchPhase phase, engine::Vec2 screen) {
        backend().QueueTouch(phase, screen, finger);
        Frames(1);
    }
    static engine::Vec2 OnScreen(const Block& piece) {
        return engine::HeadlessBackend::WorldToScreen(piece.transform().position().xy());
    }
};

TEST_F(SecondFingerTest, WhileAPieceIsDraggedASecondFingerLiftsPlacesAndPressesNothing) {
    StartGame(Data::VARIANT_CLASSIC_8);
    const std::vector<Block*> tray = Tray();
    ASSERT_EQ(tray.size(), 3u);
    Block& dragged = *tray[0];
    const auto target = FittingCell(dragged);
    ASSERT_TRUE(target);
    const engine::Vec2 drop =
        engine::HeadlessBackend::WorldToScreen(DropPoint(dragged, target->x, target->y));
    const auto elsewhere = FittingCell(*tray[1]);
    ASSERT_TRUE(elsewhere);
    const engine::Vec2 otherDrop =
        engine::HeadlessBackend::WorldToScreen(DropPoint(*tray[1], elsewhere->x, elsewhere->y));
    const engine::GameObject* settings = engine::GameObject::Find("SettingButton");
    ASSERT_NE(settings, nullptr);
    const engine::Vec2 settingsAt = UiScreenCentre(*settings);
    const int occupied = Occupied();
    const int cells = static_cast<int>(dragged.trans.size());  // the piece goes once placed
    const engine::Vec3 resting[] = {tray[1]->transform().position(),
                                    tray[2]->transform().position()};

    TouchFrame(kDragging, TouchPhase::Began, OnScreen(dragged));
    Seconds(kLiftedSeconds);
    // On another piece, over the board and lifted there; then a tap on a header button.
    TouchFrame(kOther, TouchPhase::Began, OnScreen(*tray[1]));
    TouchFrame(kOther, TouchPhase::Moved, otherDrop);
    TouchFrame(kOther, TouchPhase::Ended, otherDrop);
    TouchFrame(kOther, TouchPhase::Began, settingsAt);
    TouchFrame(kOther, TouchPhase::Ended, settingsAt);
    // On the last piece, still down when the dragging finger lifts, then over the board.
    TouchFrame(kOther, TouchPhase::Began, OnScreen(*tray[2]));
    TouchFrame(kDragging, TouchPhase::Moved, drop);
    TouchFrame(kDragging, TouchPhase::Ended, drop);
    TouchFrame(kOther, TouchPhase::Moved, otherDrop);
    TouchFrame(kOther, TouchPhase::Ended, otherDrop);
    Seconds(1);

    EXPECT_EQ(session->idPopup, Data::POPUP_NONE) << "the second finger opened a popup";
    EXPECT_FALSE(session->isPauseGame);
    EXPECT_EQ(Occupied(), occupied + cells) << "only the dragged piece is placed";
    EXPECT_TRUE(board().IsActiveCell(target->x, target->y)) << "placed where its finger lifted";
    const std::vector<Block*> left = Tray();
    ASSERT_EQ(left.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(left[i], tray[i + 1]);
        EXPECT_EQ(left[i]->transform().position(), resting[i])
            << "a piece the second finger touched stays where it lies in the tray";
    }
}

}  // namespace
}  // namespace tessera::test
