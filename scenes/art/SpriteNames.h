#pragma once
// Names of the generated sprites, as registered with engine::Resources by GenerateSprites().
// World sprites (board, cells, items, labels over the board) are drawn at 150 pixels per unit,
// 1.5 pixels per design pixel; UI sprites at 100, one pixel per design pixel (720 x 1280), so
// an Image's native size is its design size. Nine-slice sprites carry their borders.

#include <array>

class SpriteNames {
public:
    SpriteNames() = delete;

    // Cells, 126 x 126 px = 0.84 units (the 8 x 8 pitch; 10 x 10 scales them by 0.796).
    static constexpr const char* CELL_SKYBLUE = "cell_skyblue";
    static constexpr const char* CELL_GREEN = "cell_green";
    static constexpr const char* CELL_PINK = "cell_pink";
    static constexpr const char* CELL_RED = "cell_red";
    static constexpr const char* CELL_PURPLE = "cell_purple";
    static constexpr const char* CELL_ORANGE = "cell_orange";
    // By colour index 0..5 (skyblue, green, pink, red, purple, orange).
    static constexpr std::array<const char*, 6> CELL_FRONT = {
        CELL_SKYBLUE, CELL_GREEN, CELL_PINK, CELL_RED, CELL_PURPLE, CELL_ORANGE};
    // The same jewels for colour-blind mode, each stamped with its own white glyph: circle,
    // triangle, square, diamond, cross, star (colour index 0..5).
    static constexpr std::array<const char*, 6> CELL_GLYPH = {
        "cell_skyblue_glyph", "cell_green_glyph",  "cell_pink_glyph",
        "cell_red_glyph",     "cell_purple_glyph", "cell_orange_glyph"};
    static constexpr const char* NET = "net";                        // empty board cell
    static constexpr const char* CELL_SHADOW = "cell_shadow";        // white cell ghost, to tint
    static constexpr const char* CRACK = "crack";                    // over a line about to clear
    static constexpr const char* BLOCK_END = "block_end";            // grey block at game over
    static constexpr const char* BLOCK_END_BOMB = "block_end_bomb";  // ... in the bomb variant
    static constexpr const char* BLOCK_END_TIME = "block_end_time";  // ... in the timed variant

    // Items on cells, 126 x 126 px, with room in the middle for a count where one is shown.
    static constexpr const char* BOMB = "bomb";
    // The bomb's parts, moved by its skeleton (same pixels per unit).
    static constexpr const char* BOMB_SHADOW = "bomb_shadow";
    static constexpr const char* BOMB_FUSE = "bomb_fuse";
    static constexpr const char* BOMB_GLOW = "bomb_glow";
    static constexpr const char* BOMB_SPARK = "bomb_spark";
    static constexpr const char* BOMB_BODY = "bomb_body";
    static constexpr const char* BOMB_CAP = "bomb_cap";
    static constexpr const char* STAR = "starimage";         // the collectible star (name is fixed)
    static constexpr const char* RED_ENVELOPE = "red";       // the collectible envelope (fixed)
    static constexpr const char* ROCKET = "rocket";          // points up
    static constexpr const char* ADD_TIME = "addtime";       // alarm clock, seconds in its face
    static constexpr const char* GUIDE_HAND = "guide_hand";  // fingertip near the top left

    // Effects.
    static constexpr const char* SPARK = "spark";  // white glow with a twinkle, to tint
    static constexpr const char* SHARD = "shard";  // white jewel fragment, to tint
    static constexpr const char* FLASH = "flash";  // soft vertical light strip, 1 x 10 units

    // Board and screens.
    static constexpr const char* BOARD_FRAME = "board_frame";    // nine-slice
    static constexpr const char* BACKGROUND = "background";      // 7.2 x 12.8 units, stretch
    static constexpr const char* PIXEL = "pixel";                // white, for dimmers and fades
    static constexpr const char* PANEL = "panel";                // dark popup, nine-slice
    static constexpr const char* PANEL_LIGHT = "panel_light";    // light card, nine-slice
    static constexpr const char* BUTTON_GREEN = "button_green";  // buttons: nine-slice
    static constexpr const char* BUTTON_BLUE = "button_blue";
    static constexpr const char* BUTTON_ORANGE = "button_orange";
    static constexpr const char* BUTTON_RED = "button_red";
    static constexpr const char* BUTTON_PURPLE = "button_purple";
    static constexpr const char* BUTTON_GREY = "button_grey";
    static constexpr const char* BAR_BACK = "bar_back";  // progress and countdown bars
    static constexpr const char* BAR_FILL = "bar_fill";
    // End-of-game popups (UI).
    static constexpr const char* REVIVE_DIAL = "revive_dial";  // stopwatch for the digit
    static constexpr const char* DIAL_FILL = "dial_fill";  // its face's part left, radially filled
    static constexpr const char* NEW_BEST_RAYS = "newbest_rays";  // swelling light behind
    static constexpr const char* NEW_BEST_CROWN = "newbest_crown";
    static constexpr const char* NEW_BEST_STAR = "newbest_star";  // bursts out, 64 x 64
    static constexpr const char* TWINKLE = "twinkle";             // four-pointed glint, 44 x 44
    // Leaderboard rows (nine-slice) and the avatar badge, 48 x 48 px.
    static constexpr const char* LB_ROW = "lb_row";
    static constexpr const char* LB_ROW_OWN = "lb_row_own";
    static constexpr const char* LB_AVATAR = "lb_avatar";

    // Round icon buttons, 112 x 112 px.
    static constexpr const char* ICON_SOUND_ON = "icon_sound_on";
    static constexpr const char* ICON_SOUND_OFF = "icon_sound_off";
    static constexpr const char* ICON_MUSIC_ON = "icon_music_on";
    static constexpr const char* ICON_MUSIC_OFF = "icon_music_off";
    static constexpr const char* ICON_SETTINGS = "icon_settings";
    static constexpr const char* ICON_LEADERBOARD = "icon_leaderboard";
    static constexpr const char* ICON_SHARE = "icon_share";
    static constexpr const char* ICON_RATE = "icon_rate";
    static constexpr const char* ICON_HOME = "icon_home";
    static constexpr const char* ICON_CLOSE = "icon_close";
    static constexpr const char* ICON_REFRESH = "icon_refresh";
    static constexpr const char* ICON_PLAY = "icon_play";
    static constexpr const char* ICON_EXIT = "icon_exit";      // power symbol
    static constexpr const char* ICON_POLICY = "icon_policy";  // shield: the privacy policy

    // Word art. Titles of the variants (UI).
    static constexpr const char* TITLE_CLASSIC = "title_classic";  // 10 x 10
    static constexpr const char* TITLE_8X8 = "title_8x8";
    static constexpr const char* TITLE_TIMED = "title_timed";
    static constexpr const char* TITLE_BOMBS = "title_bombs";
    static constexpr const char* LOGO = "logo";
    static constexpr const char* LABEL_NEW_BEST = "label_newbest";
    static constexpr const char* TIP_BOMB_TEXT = "tip_bomb_text";  // item tip captions (UI)
    static constexpr const char* TIP_TIME_TEXT = "tip_time_text";
    // End labels over the board (world), in the order of the end-sprite table: no more moves,
    // time is up, the bomb went off.
    static constexpr const char* END_NO_MOVES = "end_nomoves";
    static constexpr const char* END_TIME_UP = "end_timeup";
    static constexpr const char* END_BOMB = "end_bomb";
    static constexpr std::array<const char*, 3> ENDS = {END_NO_MOVES, END_TIME_UP, END_BOMB};
    // Praise pictures (world): element n - 2 for n lines cleared at once, matching the praise
    // sounds (2 "sound_good", 3 "sound_great", 4 "sound_amazing", 5+ "sound_exilent"), up to
    // the six lines a 3 x 3 square or a five-cell bar can clear at once.
    static constexpr const char* PRAISE_GOOD = "praise_good";
    static constexpr const char* PRAISE_GREAT = "praise_great";
    static constexpr const char* PRAISE_AMAZING = "praise_amazing";
    static constexpr const char* PRAISE_EXCELLENT = "praise_excellent";
    static constexpr const char* PRAISE_UNBELIEVABLE = "praise_unbelievable";
    static constexpr std::array<const char*, 5> PRAISE = {PRAISE_GOOD, PRAISE_GREAT, PRAISE_AMAZING,
                                                          PRAISE_EXCELLENT, PRAISE_UNBELIEVABLE};
    // Half the width (world units) a praise picture may have: the floating score keeps its
    // centre within +-2.52, +-2.4 and +-1.9 for two, three and more lines, and the screen is
    // 3.6 wide each side of the middle; 0.05 of margin.
    static constexpr float PraiseHalfWidthLimit(std::size_t index) {
        const float clamp = index == 0 ? 2.52f : index == 1 ? 2.4f : 1.9f;
        return 3.6f - clamp - 0.05f;
    }

    // The loading screen and the menu (UI).
    static constexpr const char* MENU_CHARACTER = "menu_character";      // the mascot, 300 x 300
    static constexpr const char* MENU_TABLE = "menu_table";              // glass card, nine-slice
    static constexpr const char* LOADING_BAR_FILL = "loading_bar_fill";  // 472 x 36, fills 480 x 44
    // Small boards on the variant buttons, 72 x 72.
    static constexpr const char* MENU_BOARD_10 = "menu_board_10";
    static constexpr const char* MENU_BOARD_8 = "menu_board_8";
    static constexpr const char* MENU_BOARD_TIMED = "menu_board_timed";
    static constexpr const char* MENU_BOARD_BOMBS = "menu_board_bombs";
};
