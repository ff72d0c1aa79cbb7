#pragma once
// Process-wide constants, the selected variant's board settings and the run-time flags through
// which the screens, the play controller, the board and the pieces coordinate. No instances:
// every field is class-wide and read and written directly (Data::MATRIX_N).

#include <cstdint>
#include <string>

#include "board/BPoint.h"
#include "engine/core/Math.h"
#include "infra/AudioSwitches.h"

class Data {
public:
    Data() = delete;

    // Game variants (values of idTypeGame; stored keys and the score server depend on them).
    static constexpr int32_t VARIANT_CLASSIC_8 = 8;
    static constexpr int32_t VARIANT_TIMED = 9;
    static constexpr int32_t VARIANT_CLASSIC_10 = 10;
    static constexpr int32_t VARIANT_BOMBS = 11;  // any value not listed above plays bombs
    static constexpr int32_t VARIANT_NONE = 0;    // none chosen yet (plays bombs, as any other)

    // Values of idPopup: which popup is open.
    static constexpr int32_t POPUP_NONE = 0;
    static constexpr int32_t POPUP_SETTINGS = 1;
    static constexpr int32_t POPUP_GAME_OVER = 2;
    static constexpr int32_t POPUP_LEADERBOARD = 3;
    static constexpr int32_t POPUP_LEADERBOARD_NOTICE = 4;
    static constexpr int32_t POPUP_LEADERBOARD_RENAME = 5;
    static constexpr int32_t POPUP_REVIVE = 7;
    static constexpr int32_t POPUP_NEW_BEST = 10;
    static constexpr int32_t POPUP_ITEM_TIP = 11;
    // Ids no popup writes: the play scene's back key ignores all three, the menu's only 6.
    static constexpr int32_t POPUP_UNUSED_6 = 6;
    static constexpr int32_t POPUP_UNUSED_8 = 8;
    static constexpr int32_t POPUP_UNUSED_9 = 9;

    // Run-time flags.
    static inline bool isPauseGame = false;   // a popup or pause is up: pieces stay in the tray
    static inline bool isGameOver = false;    // no piece fits; the game-over sequence has started
    static inline bool isPlayEffect = false;  // a screen transition plays; header buttons wait
    static inline int32_t idPopup = POPUP_NONE;  // which popup is open, for the back key
    static inline int32_t& isSound = AudioSwitches::isSound;  // 1: sound effects on
    static inline int32_t& isMusic = AudioSwitches::isMusic;  // 1: music on

    // Board settings of the selected variant (set by Init).
    static inline float DISTANCE_BLOCK = 0;  // distance between neighbouring cell centres
    static inline float B_LEFT = -2.94f;     // x of the centre of column 0
    static inline float B_BOT = -2.15f;      // y of the centre of row 0
    static inline int32_t MATRIX_N = 0;      // side of the board in cells
    static inline float SCALE_BOT = 0;       // scale of a piece resting in the tray
    static constexpr float SCALE_MOVE = 1.1f;

    static inline std::string KEY_GAME_DATA = "BlockPeloraMapData0808";
    static inline std::string KEY_BEST_SCORE = "BEST";
    static inline const std::string KEY_NAME_PLAYER = "Name";
    static inline const std::string GAME_MODE = "Normal";
    static inline const std::string CHILD_ROOT = "get_send_score";
    static inline std::string NAME_GAME = "Block_vorund_jewelcu";
    static inline const std::string KEY_SOUND = "BlockPelorablock3d_key_sound";
    static inline const std::string KEY_MUSIC = "BlockPelorablock3d_key_music";

    // Deployment settings (settings file): store page, privacy page, score server.
    static std::string LINK_SHARE();
    static std::string LINK_RATE();
    static std::string LINK_SERVER_SCORE();
    static std::string LINK_POLICY();

    // x of the tray slots with the refresh button on the left (the default), and now: mirrored
    // while the player keeps the button on the right.
    static constexpr float POS_BLOCK_BOT_LEFT[3] = {-1.65f, 0.37f, 2.2f};
    static inline float POS_BLOCK_BOT[3] = {POS_BLOCK_BOT_LEFT[0], POS_BLOCK_BOT_LEFT[1],
                                            POS_BLOCK_BOT_LEFT[2]};
    // Puts the tray slots on the side that leaves room for the refresh button.
    static void SetTraySlots(bool refreshOnRight);

    static inline int32_t idTypeGame = VARIANT_NONE;  // the selected variant (VARIANT_*)
    static inline std::string namePlayer;
    static constexpr float DISTANCE_BLOCK_ROOT = 0.85f;  // cell pitch inside piece templates
    static constexpr float DISTANCE_EFFECT = 0.1f;       // clearing wave: seconds per cell
    static inline int32_t countView = 0;
    static inline bool isHaveRocketFly = false;  // a collectible flies; the move check waits
    static inline int32_t countHelp = 0;         // tutorial step; 3 or more: tutorial over
    static constexpr int32_t kTutorialSteps = 3;
    static bool IsTutorialDone() { return countHelp >= kTutorialSteps; }
    static inline const std::string KEY_HELP = "BlockPelorablock_pelora_help";
    static inline float scaleBlockTypeGame = 1.0f;  // scale of everything drawn on a cell
    static inline bool isTipBoomb = false;
    static inline const std::string KEY_TIP_BOOMB = "BlockPelorablock_tip_boomb";
    static inline bool isTipTime = false;
    static inline const std::string KEY_TIP_TIME = "BlockPelorablock_tip_time";
    static inline bool isShowInterstitial = true;
    static inline bool isViewVideo = false;
    static inline bool isAllowShowVideo = true;

    // Applies the board settings of the variant `idTypeGame`.
    static void Init();
    // Resets the run-time flags and reads the stored settings.
    static void InitStatic();

    // Centre of cell (row i, column j) relative to the board object.
    static engine::Vec3 MatrixToPos(int i, int j);
    // The cell whose centre is nearest to pos (halves go to the even neighbour); not limited
    // to the board.
    static BPoint PosToMatrix(engine::Vec3 pos);

    // Every field back to its initial value (tests).
    static void ResetToInitialValues();
};
