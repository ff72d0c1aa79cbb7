#pragma once
// The play controller, as far as the board and the pieces need it now: the score, the tray of
// pieces and the touch input that drags them. Starting and saving games, dealing, the
// move-availability outcome, items, the tutorial hand and the header come with game play.
//
// Touch input, once a frame: on the frame a touch begins (and the game is not paused) a 2-D ray
// from the controller's own position toward the touch point finds a tray piece by its
// collider; the piece then gets Down, Drag on every move and Up when the touch ends. The scene
// places the controller far below the tray, so a ray reaches the touched piece first.

#include <cstdint>
#include <vector>

#include "board/Block.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

class Manager : public engine::Behaviour<Manager> {
public:
    static inline engine::Ref<Manager> instance;

    engine::Ref<engine::Camera> cameraMain;  // touch positions to world points
    std::vector<engine::Ref<Block>> blocks;  // the tray, in the order dealt
    int32_t score = 0;
    bool isBlockTouched = false;  // a piece is being dragged
    engine::Ref<Block> blockTouched;
    int layerMask = engine::LayerMaskAll;  // what the touch ray can hit
    engine::Ref<engine::Transform> bot;    // parent of the tray
    int32_t TotalMoveCount = 0;            // lifetime count of placed pieces

    void Awake() override;  // a second controller destroys its own object
    void Update() override;

    // Adds `delta` to the running score.
    void SetScore(int32_t delta);
    // After a placement: the piece leaves the tray, then the move check runs unless a
    // collectible is still flying.
    void CheckAndCreateBlocks(engine::Ref<Block> block, int32_t countSpaw);
    void RemoveBlock(const engine::Ref<Block>& block);
    // Every tray piece is shown in full colour if it fits somewhere, greyed otherwise.
    void CheckAbilitiContinue();
    bool CheckAbilitiBlock(Block& block);

    // Game-play operations the pieces call; their effects come with game play.
    void SetGuilHand(bool isActive);
    void CreateRocket(int32_t spriteId);
    void CreateAddTime();
    void SetRefreshShow();
    void SetChangeCountText(int32_t k);

private:
    void TouchBegan(engine::Vec2 point);
};
