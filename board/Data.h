#pragma once
// The game's constants: variant and popup ids, storage keys, fixed geometry and the deployment
// settings. What changes while a game runs is its scene's GameSession.

#include <cstdint>
#include <string>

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

    static constexpr float SCALE_MOVE = 1.1f;

    static inline const std::string KEY_NAME_PLAYER = "Name";
    static inline const std::string GAME_MODE = "Normal";
    static inline const std::string CHILD_ROOT = "get_send_score";
    static inline const std::string KEY_SOUND = "BlockPelorablock3d_key_sound";
    static inline const std::string KEY_MUSIC = "BlockPelorablock3d_key_music";

    // Deployment settings (settings file): store page, privacy page, score server.
    static std::string LINK_SHARE();
    static std::string LINK_RATE();
    static std::string LINK_SERVER_SCORE();
    static std::string LINK_POLICY();

    // x of the tray slots with the refresh button on the left (the default).
    static constexpr float POS_BLOCK_BOT_LEFT[3] = {-1.65f, 0.37f, 2.2f};
    static constexpr float DISTANCE_BLOCK_ROOT = 0.85f;  // cell pitch inside piece templates
    static constexpr float DISTANCE_EFFECT = 0.1f;       // clearing wave: seconds per cell
    static constexpr int32_t kTutorialSteps = 3;         // countHelp from here on: tutorial over
    static inline const std::string KEY_HELP = "BlockPelorablock_pelora_help";
    static inline const std::string KEY_TIP_BOOMB = "BlockPelorablock_tip_boomb";
    static inline const std::string KEY_TIP_TIME = "BlockPelorablock_tip_time";
};
