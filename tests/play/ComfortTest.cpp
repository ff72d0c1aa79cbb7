// The player's comfort settings: stored under their own keys and read back after a restart, the
// lift distance clamped to its range and moving where a held piece floats and lands (on every
// screen shape a finger still brings a piece down to the bottom row), the refresh button on the
// side the player chose, and colour-blind glyphs on the board and in the tray, each shown at once
// when changed in the settings popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "board/PlayerComfort.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/SdkFakes.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "infra/GameRandom.h"
#include "infra/PlayerPrefs.h"
#include "scenes/GamePlayUi.h"
#include "scenes/art/SpriteNames.h"
#include "screens/Setting.h"
#include "tests/play/ItemFixture.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/UiTap.h"

namespace tessera::test {
namespace {

using Utilities::PlayerPrefs;

constexpr double kPulse = 0.5;  // a popup pulse takes 0.4 s
constexpr double kSlide = 0.3;  // a tray piece slides to the other side in 0.2 s

struct ScreenShape {
    const char* name;
    int width, height;
};

// Screens the lift must work on, from a landscape window and squat tablets to tall phones.
constexpr ScreenShape kPhone9x16{"Phone9x16", 720, 1280};
constexpr ScreenShape kTablet3x4{"Tablet3x4", 960, 1280};
constexpr ScreenShape kTablet10x16{"Tablet10x16", 800, 1280};
constexpr ScreenShape kPhone9x19{"Phone9x19", 720, 1560};
constexpr ScreenShape kDesktop16x9{"Desktop16x9", 1280, 720};  // a landscape window

void PrintTo(const ScreenShape& shape, std::ostream* out) {
    *out << shape.name << " " << shape.width << "x" << shape.height;
}

// Sets the screen's shape for one test; the next test gets the usual 720 x 1280 back.
class ScreenShapeScope {
public:
    explicit ScreenShapeScope(const ScreenShape& shape) {
        engine::Screen::SetSize(shape.width, shape.height);
    }
    ~ScreenShapeScope() { engine::Screen::SetSize(720, 1280); }
    ScreenShapeScope(const ScreenShapeScope&) = delete;
    ScreenShapeScope& operator=(const ScreenShapeScope&) = delete;
};

class ComfortTest : public PlayTest {
protected:
    ComfortTest() {
        PlayerPrefs::SetInt(Data::KEY_HELP, 3);  // past the tutorial
        PlayerPrefs::Flush();
    }

    static engine::GameObject& Find(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void TapUi(const std::string& name) { tessera::test::TapUi(backend(), Find(name)); }
    void OpenSettings() {
        TapUi("SettingButton");
        Seconds(kPulse);
    }

    static float RefreshButtonX() {
        return engine::GameObject::Find("Refreshbutton")->transform().position().x;
    }
    static float RefreshBadgesX() {
        return engine::GameObject::Find("RefreshIndicators")
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition.x;
    }
};

// ---- Stored values ----

struct StoredLift {
    const char* name;
    std::optional<float> stored;  // nullopt: nothing stored
    float read;
};

class StoredLiftTest : public ComfortTest, public ::testing::WithParamInterface<StoredLift> {};

// Whatever the file holds, the lift read is within 1.5 .. 4; reading changes nothing stored.
TEST_P(StoredLiftTest, TheLiftReadIsWithinItsRange) {
    const StoredLift& c = GetParam();
    if (c.stored) {
        PlayerPrefs::SetFloat(PlayerComfort::KEY_LIFT, *c.stored);
    }
    EXPECT_FLOAT_EQ(PlayerComfort::LiftDistance(), c.read);
    EXPECT_EQ(PlayerPrefs::HasKey(PlayerComfort::KEY_LIFT), c.stored.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLiftTest,
    ::testing::Values(StoredLift{"Missing", std::nullopt, 2.6f}, StoredLift{"Lowest", 1.5f, 1.5f},
                      StoredLift{"Highest", 4.0f, 4.0f}, StoredLift{"Between", 3.3f, 3.3f},
                      StoredLift{"TooLow", 0.2f, 1.5f}, StoredLift{"Negative", -3.0f, 1.5f},
                      StoredLift{"TooHigh", 9.0f, 4.0f},
                      StoredLift{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 2.6f},
                      StoredLift{"Infinite", std::numeric_limits<float>::infinity(), 2.6f}),
    [](const auto& info) { return info.param.name; });

TEST_F(ComfortTest, AValueOfAnotherTypeReadsAsTheDefaultAndStaysStored) {
    PlayerPrefs::SetString(PlayerComfort::KEY_LIFT, "far");
    PlayerPrefs::SetInt(PlayerComfort::KEY_COLOUR_BLIND, 1);
    PlayerPrefs::SetString(PlayerComfort::KEY_REFRESH_RIGHT, "yes");
    EXPECT_FLOAT_EQ(PlayerComfort::LiftDistance(), PlayerComfort::LIFT_DEFAULT);
    EXPECT_FALSE(PlayerComfort::IsColourBlind());
    EXPECT_FALSE(PlayerComfort::IsRefreshOnRight());
    EXPECT_EQ(PlayerPrefs::GetString(PlayerComfort::KEY_LIFT), "far");
}

TEST_F(ComfortTest, SettingsAreStoredAtOnceUnderTheirOwnKeysAndSurviveARestart) {
    EXPECT_FALSE(PlayerComfort::IsColourBlind());
    EXPECT_FALSE(PlayerComfort::IsRefreshOnRight());
    PlayerComfort::SetColourBlind(true);
    PlayerComfort::SetLiftDistance(10);  // clamped before it is stored
    PlayerComfort::SetRefreshOnRight(true);
    for (const std::string& key : {Data::KEY_SOUND, Data::KEY_MUSIC, Data::KEY_HELP,
                                   session->KEY_BEST_SCORE, session->KEY_GAME_DATA}) {
        EXPECT_NE(key, PlayerComfort::KEY_COLOUR_BLIND);
        EXPECT_NE(key, PlayerComfort::KEY_LIFT);
        EXPECT_NE(key, PlayerComfort::KEY_REFRESH_RIGHT);
    }

    Restart();  // no flush here: the setters wrote the file
    EXPECT_TRUE(PlayerComfort::IsColourBlind());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PlayerComfort::KEY_LIFT), PlayerComfort::LIFT_MAX);
    EXPECT_TRUE(PlayerComfort::IsRefreshOnRight());
}

// ---- Lift distance ----

// On a tall screen, where even the longest lift leaves a finger room below the bottom row.
class LiftDistanceTest : public ComfortTest, public ::testing::WithParamInterface<float> {
protected:
    ScreenShapeScope tall{kPhone9x19};

    // The highest board cell where the piece fits: a long lift keeps the finger on the screen.
    std::optional<BPoint> HighFittingCell(const Block& piece) const {
        for (int i = session->MATRIX_N - 1; i >= -1; --i) {
            for (int j = 0; j < session->MATRIX_N; ++j) {
                if (piece.CheckAbilitiInMatrixBlock(i, j, false)) {
                    return BPoint{i + 1, j, 1};
                }
            }
        }
        return std::nullopt;
    }
};

// With the lift at L, a held piece floats L above the finger, and a finger a third of a cell
// below where an L lift puts the anchor on the target's centre still lands on the target (the
// lift of 2.6 would put it more than a cell away).
TEST_P(LiftDistanceTest, ThePieceFloatsTheStoredDistanceAboveTheFingerAndLandsThere) {
    const float lift = GetParam();
    PlayerComfort::SetLiftDistance(lift);
    GameRandom::Seed(4);
    StartGame(Data::VARIANT_CLASSIC_10);
    Block& piece = *Tray()[0];
    const engine::Ref<Block> held(&piece);
    const auto target = HighFittingCell(piece);
    ASSERT_TRUE(target.has_value());
    const engine::Vec2 anchorOffset = (piece.trans[0]->localPosition * Data::SCALE_MOVE).xy();
    const engine::Vec2 cell =
        board().transform().TransformPoint(session->MatrixToPos(target->x, target->y)).xy();
    const engine::Vec2 finger =
        cell - anchorOffset - engine::Vec2(0, lift) - engine::Vec2(0, session->DISTANCE_BLOCK / 3);

    backend().TouchDown(piece.transform().position().xy());
    Frames(1);
    Seconds(kLiftedSeconds);
    backend().TouchMove(finger);
    Frames(1);
    ASSERT_TRUE(held);
    const engine::Vec3 floating = piece.transform().position();
    EXPECT_NEAR(floating.x, finger.x, 1e-3);
    EXPECT_NEAR(floating.y, finger.y + lift, 1e-3);
    backend().TouchUp(finger);
    Frames(1);
    Seconds(0.5);
    EXPECT_TRUE(board().IsActiveCell(target->x, target->y));
    EXPECT_FALSE(held) << "placed";
}

INSTANTIATE_TEST_SUITE_P(Lifts, LiftDistanceTest, ::testing::Values(1.5f, 4.0f),
                         [](const auto& info) { return info.param < 2 ? "Short" : "Long"; });

using ReachCase = std::tuple<ScreenShape, float, int>;  // screen, stored lift, variant

class BottomRowReachTest : public ItemTest, public ::testing::WithParamInterface<ReachCase> {
protected:
    static constexpr int32_t kLine3 = 3;  // shape id: a horizontal line of 3

    BottomRowReachTest() : shape_(std::get<0>(GetParam())) {}

private:
    ScreenShapeScope shape_;
};

// A finger aiming a one-row piece at the bottom row, as low as the screen lets it go (one pixel
// above the bottom edge), lands it there: however long the lift, every move the tray's check
// counts can be made on every screen shape.
TEST_P(BottomRowReachTest, AOneRowPieceLandsOnTheBottomRow) {
    const auto& [shape, lift, variant] = GetParam();
    PlayerComfort::SetLiftDistance(lift);
    StartFrom(variant, Record().Piece(kLine3, 0).Piece(Record::kSingle, 1));
    Block& piece = PieceOfShape(kLine3);
    const engine::Ref<Block> held(&piece);
    const engine::Vec2 anchorOffset = (piece.trans[0]->localPosition * Data::SCALE_MOVE).xy();
    const engine::Vec2 cell = board().transform().TransformPoint(session->MatrixToPos(0, 0)).xy();
    const float lowestFinger = engine::Camera::main()->ScreenToWorldPoint({0, 1, 0}).y;
    const engine::Vec2 aim = cell - anchorOffset - engine::Vec2(0, lift);
    DragPieceWithFinger(piece, {aim.x, std::max(aim.y, lowestFinger)});
    Seconds(0.5);
    EXPECT_FALSE(held) << "placed";
    for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(board().IsActiveCell(0, j)) << "bottom row, column " << j;
        EXPECT_FALSE(board().IsActiveCell(1, j)) << "second row, column " << j;
    }
}

std::string ReachCaseName(const ::testing::TestParamInfo<ReachCase>& info) {
    const auto& [shape, lift, variant] = info.param;
    return std::string(shape.name) + "Lift" + std::to_string(std::lround(lift * 10)) +
           (variant == Data::VARIANT_CLASSIC_10 ? "Board10" : "Board8");
}

INSTANTIATE_TEST_SUITE_P(Screens, BottomRowReachTest,
                         ::testing::Combine(::testing::Values(kPhone9x16, kTablet3x4, kTablet10x16,
                                                              kPhone9x19, kDesktop16x9),
                                            ::testing::Values(PlayerComfort::LIFT_DEFAULT, 3.9f,
                                                              PlayerComfort::LIFT_MAX),
                                            ::testing::Values(Data::VARIANT_CLASSIC_10,
                                                              Data::VARIANT_CLASSIC_8)),
                         ReachCaseName);

// ---- Refresh button side ----

class RefreshSideTest : public ComfortTest, public ::testing::WithParamInterface<bool> {};

// The button (and its badges) on the chosen side pays for a fresh tray; the other side holds no
// button; the tray slots are mirrored to leave the button room.
TEST_P(RefreshSideTest, TheButtonOnTheChosenSideRefreshesTheTray) {
    const bool right = GetParam();
    const float side = right ? 1.0f : -1.0f;
    PlayerComfort::SetRefreshOnRight(right);
    engine::DefaultFakeSdks().ads.videoReady = true;
    engine::DefaultFakeSdks().ads.settings.advertSeconds = 0.5f;
    StartGame(Data::VARIANT_CLASSIC_10);
    manager().ChangeCount = 3;
    EXPECT_FLOAT_EQ(RefreshButtonX(), side * -kRefreshButtonWorldX);
    EXPECT_GT(RefreshBadgesX() * side, 0);
    for (Block* piece : Tray()) {
        EXPECT_FLOAT_EQ(
            piece->transform().localPosition.x,
            side * -Data::POS_BLOCK_BOT_LEFT[right ? 2 - piece->idPosInBot : piece->idPosInBot]);
    }

    Tap({-side * -kRefreshButtonWorldX, kRefreshButtonWorldY});  // where it is not
    Seconds(0.7);
    EXPECT_EQ(manager().ChangeCount, 3);
    Tap({side * -kRefreshButtonWorldX, kRefreshButtonWorldY});
    Seconds(0.7);
    EXPECT_EQ(manager().ChangeCount, 2);
    ASSERT_EQ(Tray().size(), 3u);
    for (Block* piece : Tray()) {
        EXPECT_FLOAT_EQ(piece->transform().localPosition.x,
                        session->POS_BLOCK_BOT[piece->idPosInBot]);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, RefreshSideTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Right" : "Left"; });

// ---- The settings popup ----

TEST_F(ComfortTest, ThePopupMovesTheRefreshButtonAtOnce) {
    StartGame(Data::VARIANT_CLASSIC_10);
    ASSERT_LT(RefreshButtonX(), 0);
    OpenSettings();
    EXPECT_EQ(Setting::instance->txtRefreshSide->text, "LEFT");
    TapUi("RefreshSideButton");
    Seconds(kSlide);
    EXPECT_EQ(Setting::instance->txtRefreshSide->text, "RIGHT");
    EXPECT_TRUE(PlayerComfort::IsRefreshOnRight());
    EXPECT_GT(RefreshButtonX(), 0);
    EXPECT_GT(RefreshBadgesX(), 0);
    for (Block* piece : Tray()) {
        EXPECT_FLOAT_EQ(piece->transform().localPosition.x,
                        session->POS_BLOCK_BOT[piece->idPosInBot]);
        EXPECT_LT(piece->transform().localPosition.x, 2) << "clear of the button";
    }
    Seconds(kPulse);  // the button takes the next press once its pulse is over
    TapUi("RefreshSideButton");
    Seconds(kSlide);
    EXPECT_FALSE(PlayerComfort::IsRefreshOnRight());
    EXPECT_LT(RefreshButtonX(), 0);
}

TEST_F(ComfortTest, ThePopupTurnsTheGlyphsOnAndOffOnTheBoardAndInTheTray) {
    GameRandom::Seed(4);
    StartGame(Data::VARIANT_CLASSIC_10);
    Block& piece = *Tray()[0];
    const int colour = piece.idSprite;
    const auto target = FittingCell(piece);
    ASSERT_TRUE(target.has_value());
    DropPieceAt(piece, target->x, target->y);
    Seconds(0.5);
    ASSERT_TRUE(board().IsActiveCell(target->x, target->y));
    const auto boardFace = [&] { return board().cells[target->x][target->y]->sprFront->sprite; };
    const auto glyph = [](int k) {
        return engine::Resources::GetSprite(SpriteNames::CELL_GLYPH[k]);
    };
    EXPECT_EQ(boardFace(), engine::Resources::GetSprite(SpriteNames::CELL_FRONT[colour]));

    OpenSettings();
    EXPECT_EQ(Setting::instance->txtColourBlind->text, "OFF");
    TapUi("ColourBlindButton");
    Frames(1);
    EXPECT_EQ(Setting::instance->txtColourBlind->text, "ON");
    EXPECT_TRUE(PlayerComfort::IsColourBlind());
    EXPECT_EQ(boardFace(), glyph(colour));
    for (Block* inTray : Tray()) {
        for (const auto& face : inTray->sprsBlockFront) {
            EXPECT_EQ(face->sprite, glyph(inTray->idSprite));
        }
    }
    Seconds(kPulse);
    TapUi("ColourBlindButton");
    Frames(1);
    EXPECT_EQ(boardFace(), engine::Resources::GetSprite(SpriteNames::CELL_FRONT[colour]));
}

// A drag along the slider stores the lift to a tenth, within its range, and shows it.
TEST_F(ComfortTest, ThePopupSliderSetsTheLift) {
    StartGame(Data::VARIANT_CLASSIC_10);
    OpenSettings();
    engine::Slider& slider = *Setting::instance->sliderLift;
    EXPECT_FLOAT_EQ(slider.value(), PlayerComfort::LIFT_DEFAULT);
    EXPECT_EQ(Setting::instance->txtLift->text, "2.6");
    const engine::Vec2 centre = UiScreenCentre(slider.gameObject());
    backend().QueueTouch(engine::TouchPhase::Began, centre);
    Frames(1);
    backend().QueueTouch(engine::TouchPhase::Moved, centre + engine::Vec2(4000, 0));
    Frames(1);
    backend().QueueTouch(engine::TouchPhase::Ended, centre + engine::Vec2(4000, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(PlayerComfort::LiftDistance(), PlayerComfort::LIFT_MAX);
    EXPECT_EQ(Setting::instance->txtLift->text, "4.0");
    slider.SetValue(1.93f);
    EXPECT_FLOAT_EQ(PlayerComfort::LiftDistance(), 1.9f);
    EXPECT_EQ(Setting::instance->txtLift->text, "1.9");
}

}  // namespace
}  // namespace tessera::test
