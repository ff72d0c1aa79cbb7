#pragma once
// The controller of the play scene. It starts a game when the scene starts (the saved game of
// the variant, or the tutorial board), turns touches into drags of the tray pieces, keeps the
// score and the best score, deals the tray and decides after every change whether a piece
// still fits, runs the game-over sequence and both kinds of new game, answers the back key by
// the open popup, and saves the game when the application is paused or changes focus.
//
// Implementation by concern: Manager.cpp (scene start, input, score, game over, new games,
// header, pause), ManagerTray.cpp (dealing, refresh, move availability), ManagerSaveGame.cpp
// (saved game, tutorial boards, guide hand), ManagerItems.cpp (board items).
//
// Touch input, once a frame: on the frame a touch begins (and the game is not paused) a 2-D ray
// from the controller's own position toward the touch point finds what was touched by its
// collider. The scene places the controller far below the tray (y = -100), so the ray reaches
// the touched tray piece before anything else in its column.

#include <cstdint>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/GameData.h"
#include "board/GameSession.h"
#include "board/PlayControl.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "play/Allowances.h"

class Manager : public engine::Behaviour<Manager>, public PlayControl {
public:
    static inline engine::Ref<Manager> instance;
    SessionRef session;  // the game of this scene, handed by its builder
    // The developer keys (T board file, X game over, P tip) work only when set (--dev): a
    // player's stray key press must never end the game.
    static inline bool developerKeys = false;

    // Scene references.
    engine::Ref<engine::Camera> cameraMain;         // touch positions to world points
    engine::Ref<engine::SpriteRenderer> spriteEnd;  // the end label over the board
    engine::Ref<engine::Image> blackOut;            // fade used when leaving for the menu
    std::vector<engine::Ref<Block>> objectPrefabs;  // piece templates; index = shape id
    int layerMask = engine::LayerMaskAll;           // what the touch ray can hit
    engine::Ref<engine::Transform> bot;             // parent of the tray
    engine::Ref<engine::GameObject> boomLayer;      // decoration of the bomb variant
    engine::Ref<engine::Transform> guid_hand;       // the tutorial's guide hand
    engine::Ref<engine::GameObject> RedenvelopeIcon;
    engine::Ref<engine::GameObject> TiXianCanvas, TiXianHaiWaiCanvas, TiXianObj;
    engine::Ref<engine::GameObject> TipText;
    std::vector<engine::Ref<engine::GameObject>> ChangeCountText;  // element k shown for k
    engine::Ref<engine::GameObject> RefreshButton2;  // the refresh button with none left
    engine::Ref<engine::Text> RmbText, StarText;

    // Game state.
    std::vector<engine::Ref<Block>> blocks;  // the tray, in the order dealt
    int32_t score = 0;
    int32_t bestScore = 0;
    bool isSaveMe = false;     // the revive offer of this game was declined or ran out
    bool isHighScore = false;  // the best score was beaten in this game
    int32_t countStep = 0;     // moves since the last bomb appeared
    bool isBlockTouched = false;
    engine::Ref<Block> blockTouched;
    engine::Sequence mySequence;  // the guide hand's loop
    int32_t countRocket = 0;
    int32_t StarCount = 0;
    double RMBCount = 0;
    int32_t MoveCount = 0;
    int32_t TotalMoveCount = 0;
    bool isHaveNotOpen = false;
    int32_t GameTotalNumber = 1;
    bool isNewUser = true;
    int32_t ChangeCount = 0;
    int32_t ReviveCount = Allowances::kRevives;
    bool isFirstOpenGift = true;
    bool isFirstSaveDollar = true;
    engine::Tween t1, t2;  // the two halves of the red-envelope icon's rocking
    bool isHaveRedEnvelope = false;
    bool isCanClickHongBao = true;

    void Awake() override;  // a second controller destroys its own object
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // Score and end of game.
    void SetScore(int32_t delta) override;
    void SynchronizedBestScore(int32_t best);
    void EffectScore();
    // Ends the game, once: a second call before the next game is dealt does nothing.
    void GameOverFunction();
    // A bomb went off or the time ran out: the end label shows, play stops, and the game ends
    // `seconds` later, followed by an interstitial as after a declined revive. From now on no
    // tray is dealt and no move check runs, so no revive offer can open over the ending game.
    void EndGameSoon(float seconds);
    void SetTxtEnd(bool isActive, bool isNoMove);
    void LoadScene();
    // The header shows the stored best, and the stored game's score, stars and cash, from the
    // scene's first frame; the load then goes on from the same values.
    void ShowStoredValues();

    // New games.
    void ResetButton();
    void ResetGame(bool isNow);
    void RePlayButton();
    void ResetStart();

    // Header and popups.
    void ResumeButton();
    void ClickSetBtn();
    void ClickHongBao();
    void ShowHongBaoPanel();
    void ClickTiXian();
    void ClickCloseTiXian();
    void ShowTips(const std::string& str) override;
    void ShakeIcon();
    void StopShake();
    void SetText();
    void ShowCounters(double cash, int32_t stars);
    void SetChangeCountText(int32_t k);
    // A new game's revives and refreshes, with the refresh indicator shown at once (the one
    // for none left would otherwise stay up over the refresh button).
    void RestoreAllowances();
    void SetRefreshShow();

    // The tray and move availability.
    void SpawBlock(int32_t countMax);
    Block* CreateBlock(int32_t id, int32_t idPosInBot, int32_t idTypeJewel);
    Block* CreateBlock1(int32_t id, int32_t idPosInBot, int32_t idTypeJewel);
    void BlocksIn();
    void CheckAndCreateBlocks(engine::Ref<Block> block, int32_t countSpaw) override;
    void RemoveBlock(const engine::Ref<Block>& block);
    void ResetBlock();
    void CheckAbilitiContinue() override;
    bool CheckAbilitiBlock(Block& block);
    void SetUnique(Block& block);
    void RefreshBlock();
    void CallBack();

    // Saved game and tutorial.
    void SaveGameData();
    // A saved game that cannot be loaded is kept aside in the store, and the player is told
    // (DAMAGED_GAME_NOTICE on the notice banner) that a new game starts instead.
    void LoadGameData();
    static inline const std::string DAMAGED_GAME_NOTICE =
        "A damaged saved game was kept aside; a new game started";
    // Loads the current tutorial step's board; false (and the tutorial ends) when it cannot.
    bool ReadFile();
    void SetGuilHand(bool is_active) override;
    void SaveFile(const std::string& name);

    // Board items, after a placement that cleared nothing: sometimes 1 to 3 stars, and a red
    // envelope once enough moves were counted; extra-time items in the timed variant.
    void CreateRocket(int32_t spriteId) override;
    // Counted moves before the next red envelope, by the cash balance (a new draw each call).
    int32_t NeedMoveConunt();
    void CreateAddTime() override;
    // Bomb variant, once per placed piece: CheckBomb steps every bomb (an explosion ends the
    // game), then CreateBomb counts the move and places a bomb every sixth one.
    void CreateBomb() override;
    void CheckBomb() override;

    // What the board asks besides (PlayControl).
    int32_t CountPlacement() override;
    void TutorialFinished() override;
    void AddStars(int32_t stars) override;
    void RedEnvelopeCollected() override;
    double CashBalance() const override { return RMBCount; }
    int32_t Stars() const override { return StarCount; }
    void CreditCash(double amount) override;
    bool TakeFirstSaveDollar() override;
    bool TakeNewUser() override;

    bool hasLoaded() const { return loaded_; }

private:
    void HandleBackKey();
    // The open cash-out screen of either region closes; false when none was open.
    bool CloseCashOutScreen();
    void HandleTouch();
    void TouchBegan(engine::Vec2 point);
    void HandleDeveloperKeys();
    void PulseScale(engine::Transform& target, float to, std::function<void()> done = {});
    void ShakeIcon2();
    int32_t StoredBestScore() const;
    void StoreBestScoreAndForgetGame(int32_t gamesEndingNow = 0);
    // Deletes the saved game but keeps what outlives it: the balance, the stars, the lifetime
    // counts (with `gamesEndingNow` more finished games) and the first-time flags, which a new
    // game takes over.
    void ForgetBoardKeepCarried(int32_t gamesEndingNow = 0);
    int32_t DrawShapeId() const;
    // Shape ids 0 .. this - 1 are the ones a deal can give (what a saved tray may hold).
    int32_t DealableShapeCount() const;
    void FreeSlot(int32_t slot);
    Block* MakeBlock(int32_t id, int32_t idPosInBot, int32_t idTypeJewel, float x);
    GameData BuildRecord() const;
    GameData BuildCarriedRecord() const;
    void TakeCarried(const GameData& record);
    void TakeCarriedFromAnEndedGame();
    void RestoreCells(const GameData& record, bool tutorial);
    float LoadDelay() const;

    bool loaded_ = false;  // LoadScene has run: saving is allowed from now on
    enum class GameEnd {
        Playing,
        // From a bomb's explosion or the time-up until the game over a moment later.
        Ending,
        // From the game over until the next game is dealt: the board on screen is finished, so
        // a save keeps only what carries over, never the finished board as a game to resume.
        Ended,
    };
    GameEnd gameEnd_ = GameEnd::Playing;
};
