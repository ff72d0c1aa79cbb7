#pragma once
// A piece: a rigid group of cells made from a shape template and dealt into a tray slot. The
// play controller passes touches as world points: Down lifts it above the finger (by
// LiftAboveFinger), Drag follows the finger and previews the cells it would take, Up drops it
// there (filling, clearing and scoring) or sends it back to its slot.
//
// Cell 0 is the anchor. The target of a piece lies one row above the board cell under its
// anchor, so the scene places the board one row below its nominal position.

#include <cstdint>
#include <vector>

#include "board/BPoint.h"
#include "board/GameData.h"
#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

class Block : public engine::Behaviour<Block> {
public:
    SessionRef session;  // the game of this scene, handed by its builder
    int32_t id = 0;      // shape id: template index
    std::vector<engine::Ref<engine::Transform>> trans;  // its cells, cell 0 the anchor
    float posY = 0;                                     // world y in the tray
    std::vector<engine::Ref<engine::SpriteRenderer>> sprsBlockFront;  // parallel to trans
    BPoint bPointFirstCurent;         // anchor of the last computed target
    BPoint bPointFirst;               // board cell under the anchor now
    std::vector<BPoint> matrixLocal;  // each cell's offset from cell 0: x rows up, y columns right
    std::vector<BPoint> matrixWorld;  // the last computed target; empty until one is computed
    bool isVisible = false;           // fits somewhere: shown in full colour
    int32_t idPosInBot = 0;           // tray slot 0..2
    int32_t idSprite = 0;             // colour index
    engine::Ref<engine::Transform> mTranform;
    bool isEffectMove = false;  // the lift or return has finished: moves follow the finger
    int32_t caozuotime = 0;     // placements of this piece

    void Awake() override;  // takes the board's pitch and reads the shape
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // How far above the finger a held piece floats: the player's lift (PlayerComfort, 2.6 units
    // unless changed), lowered where the screen ends too close below the board for it, so that a
    // finger on the bottom edge still holds a one-row piece over the bottom row's centre and
    // every move the tray's check counts can be made.
    static float LiftAboveFinger(const GameSession& session);

    void Down(engine::Vec2 touch);
    void Drag(engine::Vec2 touch);
    void Up();

    // Animated over 0.1 s unless isEffectMove, then at once (world position, local scale).
    void SetTransform(engine::Vec3 position, engine::Vec3 scale);
    // Local position (x, 0, -2) and local scale at once (the tray).
    void SetTransform(float x, engine::Vec3 scale);
    void SetSprites();
    void SetColors(bool visible);

    // The piece fits with its anchor over (i, j). In the tutorial (isXinShou) only the step's
    // fixed anchor is accepted, whatever the board holds.
    bool CheckAbilitiInMatrixBlock(int i, int j, bool isXinShou) const;
    // The same test for the tray's hint, with the tutorial's hint anchors.
    bool CheckAbilitiInMatrixBlockForTiShi(int i, int j) const;
    // The cells the piece covers when cell 0 lands exactly on (i, j).
    std::vector<BPoint> GetMatrixWorld(int i, int j) const;
    GameData::BlockData GetBlockData() const { return {id, idPosInBot, idSprite}; }

private:
    BPoint LocalToWorld(int k, int i, int j) const;
    bool FitsEveryCell(int i, int j) const;
    void SetMove();
    void GoHome();
    void Lift(engine::Vec2 touch);
    void Place();
};
