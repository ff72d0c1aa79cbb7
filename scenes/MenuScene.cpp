/*
 * Builds the main menu: the shared scene objects, then a canvas carrying the Menu component, the
 * tables with their buttons, the settings and leaderboard popups, and a black fade. The tables and
 * the mascot are placed beyond the screen edges, and the title and buttons at scale 0, so nothing
 * of them shows until Menu animates them through the rects stored in its fields. Button clicks go
 * back to the same Menu, and one session is handed to it and to both popups.
 */
#include "scenes/MenuScene.h"

#include <string>

#include "board/Data.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "infra/AudioSetup.h"
#include "scenes/Assets.h"
#include "scenes/SceneBasics.h"
#include "scenes/SharedPopups.h"
#include "scenes/UiKit.h"
#include "scenes/art/SpriteNames.h"
#include "screens/Menu.h"

using engine::GameObject;
using engine::Vec2;
using namespace ui;

namespace {

// Where the tables and the mascot start, off screen or hidden; the entry animation brings them
// to their resting places (Menu).
constexpr float kTopStartY = 240;
// Counts from the screen's bottom edge to the table's bottom edge. The table is 560 high, so its
// top starts at -60, still out of sight; a taller table needs a lower start.
constexpr float kBottomStartY = -620;
// Relative to an anchor at 60% of the height, which is 768 on the 1280 design. The centre
// therefore starts at -332 and the top of the 300 high mascot at -182, below the screen.
constexpr float kCharacterStartY = -1100;
constexpr Anchor kCharacterAnchor{{0.5f, 0.6f}, {0.5f, 0.6f}};

constexpr Vec2 kBottomSize{720, 560};
constexpr Vec2 kVariantButtonSize{440, 110};
constexpr Vec2 kSideButtonSize{290, 110};
constexpr float kSmallButton = 100;

engine::RectTransform* Rect(GameObject* object) {
    return object->GetComponent<engine::RectTransform>();
}

// A variant button: a pill with the variant's little board and its name. It starts at scale 0
// and grows in with the entry animation.
engine::RectTransform* VariantButton(GameObject& table, Menu& menu, const std::string& name,
                                     Vec2 position, Vec2 size, const char* look, const char* board,
                                     const std::string& caption, int variant) {
    // The button is made without a caption because its own label has to leave room for the little
    // board. The callback keeps a Ref and a copy of the variant, as it runs after this function
    // has returned, and does nothing once the Menu is gone.
    GameObject* button = WideButton(name, table, position, size.x, look, "",
                                    [target = engine::Ref<Menu>(&menu), variant] {
                                        if (target) {
                                            target->GotoGame(variant);
                                        }
                                    });
    engine::RectTransform* rect = Rect(button);
    // WideButton was given only a width, so the full size is set here to fix the height as well.
    rect->sizeDelta = size;
    rect->anchorMin = kBottom.min;  // positions count from the table's bottom edge
    rect->anchorMax = kBottom.max;
    AddImage(*Element("Board", *button, kLeft, {56, 4}, {72, 72}), board)->raycastTarget = false;
    // The box is 100 narrower than the button and shifted right by 40. On the 440 wide button it
    // covers 90 to 430, beside the board picture at 20 to 92; on the 290 wide one it covers 90 to
    // 280.
    Label("Name", *button, kStretch, {40, 5}, {-100, 0}, caption, 36);
    button->transform().localScale = {0, 0, 1};
    return rect;
}

// Like the variant buttons, it starts at scale 0 and stays invisible until the caller's stored
// rect is scaled up. x counts from the middle of the table's bottom edge.
engine::RectTransform* SmallButton(GameObject& table, const std::string& name, float x,
                                   const char* icon, std::function<void()> onClick) {
    GameObject* button =
        IconButton(name, table, kBottom, {x, 70}, icon, std::move(onClick), kSmallButton);
    button->transform().localScale = {0, 0, 1};
    return Rect(button);
}

// Each rect goes into the Menu field of the same name. A new button needs such a field and a place
// in the entry animation, or it stays at scale 0.
void MakeTables(GameObject& canvas, Menu& menu) {
    GameObject* top = Element("top", canvas, kTop, {0, kTopStartY}, {kDesignSize.x, 240});
    GameObject* title = Element("title", *top, kCentre, {}, {});
    AddImage(*title, SpriteNames::LOGO)->SetNativeSize();
    title->transform().localScale = {0, 0, 1};
    menu.top = Rect(top);
    menu.title = Rect(title);

    GameObject* character =
        Element("character", canvas, kCharacterAnchor, {0, kCharacterStartY}, {300, 300});
    AddImage(*character, SpriteNames::MENU_CHARACTER)->raycastTarget = false;
    menu.character = Rect(character);

    GameObject* bottom = Element("bottom", canvas, kBottom, {0, kBottomStartY}, kBottomSize);
    // With the pivot on the bottom edge, the table's y is the height of that edge, so a y of 0
    // would rest it exactly on the screen's bottom.
    Rect(bottom)->pivot = {0.5f, 0};
    AddImage(*bottom, SpriteNames::MENU_TABLE, true)->raycastTarget = false;
    menu.bottom = Rect(bottom);

    // Which game each button starts.
    menu.button1010 = VariantButton(*bottom, menu, "button1010", {0, 450}, kVariantButtonSize,
                                    SpriteNames::BUTTON_ORANGE, SpriteNames::MENU_BOARD_10,
                                    "CLASSIC 10x10", Data::VARIANT_CLASSIC_10);
    menu.button88 = VariantButton(*bottom, menu, "button88", {0, 315}, kVariantButtonSize,
                                  SpriteNames::BUTTON_BLUE, SpriteNames::MENU_BOARD_8,
                                  "CLASSIC 8x8", Data::VARIANT_CLASSIC_8);
    menu.buttonRotate = VariantButton(*bottom, menu, "buttonRotate", {0, 180}, kSideButtonSize,
                                      SpriteNames::BUTTON_GREEN, SpriteNames::MENU_BOARD_TIMED,
                                      "TIMED", Data::VARIANT_TIMED);
    menu.buttonBomb = VariantButton(*bottom, menu, "buttonBomb", {0, 180}, kSideButtonSize,
                                    SpriteNames::BUTTON_RED, SpriteNames::MENU_BOARD_BOMBS, "BOMBS",
                                    Data::VARIANT_BOMBS);

    // Four buttons of 100 at a pitch of 150 leave gaps of 50 and cover -275 to 275, centred on the
    // 720 wide table.
    menu.buttonRank = SmallButton(*bottom, "buttonRank", -225, SpriteNames::ICON_LEADERBOARD,
                                  Call(&menu, &Menu::LeaderBoardClick));
    menu.buttonRate = SmallButton(*bottom, "buttonRate", -75, SpriteNames::ICON_RATE,
                                  Call(&menu, &Menu::RateClick));
    menu.buttonShare = SmallButton(*bottom, "buttonShare", 75, SpriteNames::ICON_SHARE,
                                   Call(&menu, &Menu::ShareClick));
    menu.buttonSetting = SmallButton(*bottom, "buttonSetting", 225, SpriteNames::ICON_SETTINGS,
                                     Call(&menu, &Menu::SettingClick));
}

}  // namespace

// The assets must come first, since the tables, the popups and the fade all use generated sprites.
void BuildMenuScene(const SessionRef& session) {
    GenerateAssetsOnce();
    MakeMainCamera();
    MakeBackground();
    CreateSoundPool();
    CreateMusicManager();
    MakeShare();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->referenceResolution = kDesignSize;
    auto* menu = canvas->AddComponent<Menu>();
    menu->session = session;
    MakeTables(*canvas, *menu);
    BuildSettingPopup(*canvas, session);
    BuildLeaderBoardPopup(*canvas, session);

    // Added after the tables and both popups, so it is the last layer put on the canvas. It starts
    // inactive and fully transparent; showing it takes both activating the object and raising the
    // alpha of the image kept in blackIn.
    GameObject* fade = Layer("blackIn", *canvas);
    engine::Image* black = AddImage(*fade, SpriteNames::PIXEL);
    black->color = {0, 0, 0, 0};
    fade->SetActive(false);
    menu->blackIn = black;
}
