#pragma once
// What one scene's game holds while it runs: the selected variant and its board settings, the
// run-time flags through which the screens, the play controller, the board and the pieces
// coordinate, and the player's stored settings as read when the scene woke. Each scene's builder
// makes one and hands it to the components it builds (their `session`); nothing else reaches it.
// The constants beside these fields stay in Data.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "board/BPoint.h"
#include "board/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class GameSession {
public:
    // The initial values: no variant applied, no stored setting read.
    GameSession() = default;
    // A first scene's session. With a variant (not VARIANT_NONE) the stored settings are read and
    // the variant applied, as the loading screen and the menu do before the play scene; without
    // one it holds the initial values, and the scene's own start does that.
    static std::shared_ptr<GameSession> Start(int32_t variant);
    // The next scene's session: the variant, its board settings and the player's settings of
    // this one, with every run-time flag back at its initial value.
    std::shared_ptr<GameSession> Next() const;

    // Run-time flags.
    bool isPauseGame = false;            // a popup or pause is up: pieces stay in the tray
    bool isGameOver = false;             // no piece fits; the game-over sequence has started
    bool isPlayEffect = false;           // a screen transition plays; header buttons wait
    int32_t idPopup = Data::POPUP_NONE;  // which popup is open, for the back key

    // Board settings of the selected variant (set by Init).
    float DISTANCE_BLOCK = 0;  // distance between neighbouring cell centres
    float B_LEFT = -2.94f;     // x of the centre of column 0
    float B_BOT = -2.15f;      // y of the centre of row 0
    int32_t MATRIX_N = 0;      // side of the board in cells
    float SCALE_BOT = 0;       // scale of a piece resting in the tray
    std::string KEY_GAME_DATA = "BlockPeloraMapData0808";
    std::string KEY_BEST_SCORE = "BEST";
    std::string NAME_GAME = "Block_vorund_jewelcu";

    // x of the tray slots: on the left of the refresh button (the default), mirrored while the
    // player keeps the button on the right.
    float POS_BLOCK_BOT[3] = {Data::POS_BLOCK_BOT_LEFT[0], Data::POS_BLOCK_BOT_LEFT[1],
                              Data::POS_BLOCK_BOT_LEFT[2]};
    // Puts the tray slots on the side that leaves room for the refresh button.
    void SetTraySlots(bool refreshOnRight);

    int32_t idTypeGame = Data::VARIANT_NONE;  // the selected variant (VARIANT_*)
    std::string namePlayer;
    int32_t countView = 0;
    bool isHaveRocketFly = false;  // a collectible flies; the move check waits
    int32_t countHelp = 0;         // tutorial step; 3 or more: tutorial over
    bool IsTutorialDone() const { return countHelp >= Data::kTutorialSteps; }
    float scaleBlockTypeGame = 1.0f;  // scale of everything drawn on a cell
    bool isTipBoomb = false;
    bool isTipTime = false;
    bool isShowInterstitial = true;
    bool isViewVideo = false;
    bool isAllowShowVideo = true;

    // Applies the board settings of the variant `idTypeGame`.
    void Init();
    // Resets the run-time flags and reads the stored settings (the sound switches too).
    void InitStatic();

    // Centre of cell (row i, column j) relative to the board object.
    engine::Vec3 MatrixToPos(int i, int j) const;
    // The cell whose centre is nearest to pos (halves go to the even neighbour); not limited
    // to the board.
    BPoint PosToMatrix(engine::Vec3 pos) const;
};

using SessionRef = std::shared_ptr<GameSession>;

// A copy of `prefab` (a template shared by every scene) that holds `session` from its first
// hook on, Awake included: the template lends its field for the copy and gets it back.
template <class T>
T* InstantiateInSession(T& prefab, const SessionRef& session, engine::Transform* parent = nullptr) {
    SessionRef own = std::exchange(prefab.session, session);
    T* copy = engine::Instantiate(prefab, parent);
    prefab.session = std::move(own);
    return copy;
}
