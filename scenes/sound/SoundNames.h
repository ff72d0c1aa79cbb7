#pragma once
// Names of the synthesised clips as registered by GenerateSounds(): the effects in the
// resource folder "Sounds", the two music loops in "Music".

#include <array>

class SoundNames {
public:
    SoundNames() = delete;

    static constexpr const char* EFFECTS_FOLDER = "Sounds";
    static constexpr const char* MUSIC_FOLDER = "Music";

    static constexpr const char* MOVE = "move";          // a piece lands on the board
    static constexpr const char* MOVE_BAD = "move_bad";  // a piece goes back to the tray
    static constexpr const char* ERASE = "erase";        // lines clear
    static constexpr const char* GOOD = "sound_good";    // praise for 2, 3, 4 and 5+ lines
    static constexpr const char* GREAT = "sound_great";
    static constexpr const char* AMAZING = "sound_amazing";
    static constexpr const char* EXCELLENT = "sound_exilent";
    static constexpr const char* BUTTON = "btn";
    static constexpr const char* DIALOG = "dialog";  // a popup closes
    static constexpr const char* NEW_BEST = "newbest";
    static constexpr const char* BOMB_PLACED = "boomActive";
    static constexpr const char* BOMB_EXPLODES = "boomBreak";
    static constexpr const char* BOMB_CLEARED = "boomEat";
    static constexpr const char* TIME_GAINED = "appear";     // an extra-time item flies off
    static constexpr const char* ROCKETS = "RocketsFlight";  // a collectible flies off
    static constexpr const char* TICK = "ReliveCountdown";   // countdown above 10 s
    static constexpr const char* WARNING = "Countdown";      // countdown in its last 10 s

    static constexpr std::array<const char*, 17> EFFECTS = {
        MOVE,         MOVE_BAD,    ERASE,   GOOD,     GREAT,       AMAZING,
        EXCELLENT,    BUTTON,      DIALOG,  NEW_BEST, BOMB_PLACED, BOMB_EXPLODES,
        BOMB_CLEARED, TIME_GAINED, ROCKETS, TICK,     WARNING};

    static constexpr const char* BACKGROUND_MUSIC = "bg_music";  // calm loop
    static constexpr const char* REVIVE_MUSIC = "revive_music";  // tense loop of the offer
    static constexpr std::array<const char*, 2> MUSIC = {BACKGROUND_MUSIC, REVIVE_MUSIC};
};
