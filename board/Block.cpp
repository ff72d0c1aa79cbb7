/*
 * Turns a shape's child cells into grid offsets and carries the piece through a touch: lifted,
 * dragged with a preview, then placed or sent home. Awake derives matrixLocal from the cells'
 * positions, and the fit tests and targets build on it. SetMove stores the anchor in bPointFirst
 * and the covered cells in matrixWorld; Up and Place use them without measuring again, so a drop
 * takes the last target computed. A successful placement fills the board, clears lines, asks for
 * new pieces and destroys this one.
 */
#include "board/Block.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BoardRules.h"
#include "board/Cells.h"
#include "board/Data.h"
#include "board/MyResources.h"
#include "board/PlayControl.h"
#include "board/PlayerComfort.h"
#include "board/PoolCrack.h"
#include "board/PoolsCellShadown.h"
#include "board/Rocket.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "infra/PlayerPrefs.h"
#include "infra/SoundManager.h"

namespace {

constexpr float kMoveSeconds = 0.1f;  // lift and return
constexpr float kPreviewScale = 0.7f;
constexpr float kCellScale = 0.9f;  // of the variant's cell scale
constexpr float kTrayZ = -2;
constexpr float kSoundVolume = 0.8f;
constexpr engine::Color kGrey{120.0f / 255, 120.0f / 255, 120.0f / 255, 1};
constexpr int kTutorialSteps = Data::kTutorialSteps;
const BPoint kTutorialAnchors[kTutorialSteps] = {{4, 3, 1}, {5, 5, 1}, {4, 4, 1}};
// Each hint anchor is its drop anchor one row up in the same column: (4, 3) pairs with (5, 3).
const BPoint kTutorialHintAnchors[kTutorialSteps] = {{5, 3, 1}, {6, 5, 1}, {5, 4, 1}};
const char* const kHintByFitName = "Block14(Clone)";

bool InTutorial(const GameSession& session) {
    return !session.IsTutorialDone();
}

// The tutorial step's anchor; a damaged negative step counts as the first one.
bool IsStepAnchor(const GameSession& session, const BPoint (&anchors)[kTutorialSteps], int i,
                  int j) {
    const BPoint& anchor = anchors[std::clamp(session.countHelp, 0, kTutorialSteps - 1)];
    return anchor.x == i && anchor.y == j;
}

// Rounds instead of truncating, so float error in a measured offset does no harm: 1.9998 gives 2,
// where a plain cast would give 1.
int Nearest(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

// The session must be set before this runs, since both the cell spacing and the pitch come from
// it. Spacing is adjusted first so that the offsets are measured on the final layout.
void Block::Awake() {
    sprsBlockFront.clear();
    for (const engine::Ref<engine::Transform>& cell : trans) {
        sprsBlockFront.push_back(cell->gameObject().GetComponent<engine::SpriteRenderer>());
        cell->localPosition =
            cell->localPosition * (session->DISTANCE_BLOCK / Data::DISTANCE_BLOCK_ROOT);
    }
    mTranform = &transform();
    bPointFirstCurent = BPoint();
    bPointFirst = BPoint();
    matrixLocal.assign(trans.size(), BPoint());
    if (trans.empty()) {
        return;
    }
    // World distance between neighbouring cells, the piece's own scale included. With a pitch of
    // 0.5, a cell 1.0 above and 0.5 left of cell 0 gets the offset (2, -1); cell 0 itself gets (0,
    // 0).
    const float pitch = mTranform->localScale.x * session->DISTANCE_BLOCK;
    const engine::Vec3 anchor = trans[0]->position();
    for (std::size_t k = 0; k < trans.size(); ++k) {
        const engine::Vec3 at = trans[k]->position();
        matrixLocal[k] = BPoint(Nearest((at.y - anchor.y) / pitch),
                                Nearest((at.x - anchor.x) / pitch), Cell::STATUS_FILLED);
    }
}

void Block::Start() {
    isEffectMove = false;
    matrixWorld.clear();
    for (const engine::Ref<engine::Transform>& cell : trans) {
        cell->localScale = engine::Vec3::One() * (kCellScale * session->scaleBlockTypeGame);
    }
    // Home height for GoHome, so the piece must already stand in its tray slot when Start runs.
    posY = mTranform->position().y;
}

void Block::RemapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::Transform>& cell : trans) {
        cell = map.Remap(cell);
    }
}

// The + 1 makes a piece land a row above its anchor: over anchor (4, 3), an offset of (1, 0)
// covers (6, 3).
BPoint Block::LocalToWorld(int k, int i, int j) const {
    return BPoint(i + matrixLocal[k].x + 1, j + matrixLocal[k].y, Cell::STATUS_FILLED);
}

std::vector<BPoint> Block::GetMatrixWorld(int i, int j) const {
    std::vector<BPoint> cells;
    for (std::size_t k = 0; k < matrixLocal.size(); ++k) {
        // Passing i - 1 cancels the extra row of LocalToWorld, so cell 0 ends exactly on (i, j):
        // for i = 4, 3 + 0 + 1 = 4.
        cells.push_back(LocalToWorld(static_cast<int>(k), i - 1, j));
    }
    return cells;
}

bool Block::FitsEveryCell(int i, int j) const {
    const Cells* board = Cells::instance.get();
    if (!board) {
        return matrixLocal.empty();
    }
    // A piece lands one row above its anchor.
    return BoardRules::PieceFits(session->MATRIX_N, board->Occupancy(), matrixLocal, i + 1, j);
}

bool Block::CheckAbilitiInMatrixBlock(int i, int j, bool isXinShou) const {
    if (isXinShou && InTutorial(*session)) {
        return IsStepAnchor(*session, kTutorialAnchors, i, j);
    }
    return FitsEveryCell(i, j);
}

bool Block::CheckAbilitiInMatrixBlockForTiShi(int i, int j) const {
    // A piece with this object name skips the hint anchors and is tested against the real board
    // even during the tutorial.
    if (gameObject().name != kHintByFitName && InTutorial(*session)) {
        return IsStepAnchor(*session, kTutorialHintAnchors, i, j);
    }
    return FitsEveryCell(i, j);
}

// Recomputes the target when the anchor reaches another board cell. matrixWorld is stored even
// when the piece does not fit, so a filled matrixWorld is no proof of a legal drop and Up tests
// the fit again.
void Block::SetMove() {
    if (trans.empty()) {
        return;
    }
    bPointFirst = session->PosToMatrix(trans[0]->position());
    if (bPointFirst.x == bPointFirstCurent.x && bPointFirst.y == bPointFirstCurent.y) {
        return;
    }
    Cells* board = Cells::instance.get();
    if (board) {
        // The old preview is undone while matrixWorld still holds the old target; the loop below
        // overwrites it.
        board->ResetAbilitySpriteCells(matrixWorld);
    }
    if (PoolsCellShadown* shadows = PoolsCellShadown::instance.get()) {
        shadows->ResetSuggest();
    }
    bPointFirstCurent = bPointFirst;
    const int last = session->MATRIX_N - 1;
    matrixWorld.resize(matrixLocal.size());
    for (std::size_t k = 0; k < matrixLocal.size(); ++k) {
        BPoint t = LocalToWorld(static_cast<int>(k), bPointFirst.x, bPointFirst.y);
        // Keeps the stored points on the board: with MATRIX_N at 10, row 11 becomes 9. The fit
        // test works from unclamped offsets, so clamping cannot make an overhanging piece fit.
        t.x = std::clamp(t.x, 0, last);
        t.y = std::clamp(t.y, 0, last);
        matrixWorld[k] = t;
    }
    if (!board || !CheckAbilitiInMatrixBlock(bPointFirst.x, bPointFirst.y, true)) {
        return;
    }
    board->SetSuggests(kPreviewScale, matrixWorld, idSprite);
    board->CheckAbilitySpriteCells(matrixWorld, idSprite);
}

// isEffectMove chooses the path: true jumps at once, false animates and sets the flag at the end.
// Up clears the flag before GoHome to get the animated return.
void Block::SetTransform(engine::Vec3 position, engine::Vec3 scale) {
    if (isEffectMove) {
        mTranform->SetPosition(position);
        mTranform->localScale = scale;
        return;
    }
    // A new move replaces one still running, so the flag follows the latest animation.
    engine::Tween::Kill(mTranform.get());
    engine::Tween::Move(*mTranform, position, kMoveSeconds).OnComplete([this] {
        isEffectMove = true;
    });
    engine::Tween::Scale(*mTranform, scale, kMoveSeconds);
}

void Block::SetTransform(float x, engine::Vec3 scale) {
    mTranform->localPosition = {x, 0, kTrayZ};
    mTranform->localScale = scale;
}

void Block::GoHome() {
    const float x = session->POS_BLOCK_BOT[std::clamp(idPosInBot, 0, 2)];
    SetTransform(engine::Vec3(x, posY, kTrayZ), engine::Vec3::One() * session->SCALE_BOT);
}

void Block::SetSprites() {
    const MyResources* sprites = MyResources::instance.get();
    if (!sprites) {
        return;
    }
    for (const engine::Ref<engine::SpriteRenderer>& renderer : sprsBlockFront) {
        renderer->sprite = sprites->CellFront(idSprite);
    }
}

// Stores the flag as well as tinting, so Up can reapply the same tint after a failed drop.
void Block::SetColors(bool visible) {
    isVisible = visible;
    for (const engine::Ref<engine::SpriteRenderer>& renderer : sprsBlockFront) {
        renderer->color = visible ? engine::Color::White() : kGrey;
    }
}

float Block::LiftAboveFinger(const GameSession& session) {
    const float lift = PlayerComfort::LiftDistance();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return lift;
    }
    const float screenBottom = camera->ScreenToWorldPoint({0, 0, 0}).y;
    // A piece lands one row above the cell under its anchor: an anchor at this height lands a
    // one-row piece on the bottom row.
    const float bottomRowAnchor = session.MatrixToPos(-1, 0).y;
    // A lift of 2.6, a bottom-row anchor at y = -3 and a screen bottom at y = -5 give min(2.6, 2)
    // = 2: a finger at -5 holds the anchor at -3, not at -2.4.
    return std::min(lift, bottomRowAnchor - screenBottom);
}

void Block::Lift(engine::Vec2 touch) {
    // Stops a return home from competing with the lift. Down has cleared isEffectMove, so Drag
    // leaves the piece alone until the lift completes.
    engine::Tween::Kill(mTranform.get());
    engine::Tween::Scale(*mTranform, Data::SCALE_MOVE, kMoveSeconds);
    const engine::Vec3 above(touch.x, touch.y + LiftAboveFinger(*session), mTranform->position().z);
    engine::Tween::Move(*mTranform, above, kMoveSeconds).OnComplete([this] {
        isEffectMove = true;
    });
}

void Block::Down(engine::Vec2 touch) {
    isEffectMove = false;
    if (session->isPauseGame) {
        GoHome();
        if (PoolsCellShadown* shadows = PoolsCellShadown::instance.get()) {
            shadows->PoolObjectChild();
        }
        return;
    }
    Lift(touch);
    SetMove();
    if (PlayControl* control = PlayControl::Current(); control && InTutorial(*session)) {
        control->SetGuilHand(false);
    }
}

void Block::Drag(engine::Vec2 touch) {
    if (session->isPauseGame) {
        GoHome();
        if (PoolsCellShadown* shadows = PoolsCellShadown::instance.get()) {
            shadows->PoolObjectChild();
        }
        return;
    }
    if (!isEffectMove) {
        return;
    }
    mTranform->SetPosition({touch.x, touch.y + LiftAboveFinger(*session), mTranform->position().z});
    SetMove();
}

void Block::Up() {
    if (session->isPauseGame) {
        isEffectMove = false;
        GoHome();
        if (PoolsCellShadown* shadows = PoolsCellShadown::instance.get()) {
            shadows->PoolObjectChild();
        }
        return;
    }
    if (PoolCrack* cracks = PoolCrack::instance.get()) {
        cracks->PoolObject(true);
    }
    // No target computed yet (the first anchor was the initial (0, 0)): nothing to fill.
    if (matrixWorld.empty() || !CheckAbilitiInMatrixBlock(bPointFirst.x, bPointFirst.y, true)) {
        isEffectMove = false;
        if (PlayControl* control = PlayControl::Current(); control && InTutorial(*session)) {
            control->SetGuilHand(true);
        }
        SoundManager::PlaySound("move_bad", kSoundVolume);
        GoHome();
        SetColors(isVisible);
        return;
    }
    Place();
}

// Runs once Up has confirmed the fit. The order matters: cells are filled before full lines are
// looked for, and lines are cleared before bombs are stepped.
void Block::Place() {
    SoundManager::PlaySound("move", kSoundVolume);
    if (PoolsCellShadown* shadows = PoolsCellShadown::instance.get()) {
        shadows->ResetSuggest();
    }
    Cells* board = Cells::instance.get();
    PlayControl* manager = PlayControl::Current();
    if (board) {
        board->ResetUnique();
    }
    if (!InTutorial(*session) && manager) {
        manager->SetScore(static_cast<int32_t>(trans.size()));
        const int32_t placements = manager->CountPlacement();
        engine::Log::Diagnostic(engine::LogLevel::Error, "aaa" + std::to_string(placements));
        caozuotime += 1;
    }
    if (board) {
        board->SetActiveCells(true, idSprite, matrixWorld);
        // The piece's own cells are filled by now, so a line it completes counts as full. Star and
        // extra-time items are requested only when nothing was cleared and the game goes on.
        if (board->CheckFullCells(matrixWorld, idSprite) >= 1) {
            board->EatCells(matrixWorld, idSprite);
            engine::Log::Diagnostic(engine::LogLevel::Info, "消除一行");
        } else if (!session->isGameOver && manager) {
            manager->CreateRocket(Rocket::kStar);
            manager->CreateAddTime();
        }
    }
    // Bombs, once the cleared cells (and the bombs on them) are marked eaten: first every bomb
    // steps (an explosion ends the game), then the move is counted, so a new bomb shows 10 and
    // takes its first step at the next placement.
    if (!InTutorial(*session) && manager && session->idTypeGame == Data::VARIANT_BOMBS) {
        manager->CheckBomb();
        if (!session->isPauseGame) {
            manager->CreateBomb();
        }
    }
    const engine::Ref<Block> self(this);
    if (InTutorial(*session)) {
        // Advanced after the score and bomb steps, so their tutorial checks still see the step
        // being played.
        session->countHelp += 1;
        // Tied to this scene's controller: a later scene's must not get this call.
        const engine::Ref<engine::Object> controller = PlayControl::Owner();
        // The piece is destroyed before this second is up, so the callback holds a Ref to it
        // instead of capturing this. manager is a raw pointer, used only while the controller's
        // Ref is live.
        engine::Tween::DelayedCall(
            1.0f,
            [self, controller, manager] {
                if (controller) {
                    manager->CheckAndCreateBlocks(self, 3);
                }
            },
            controller.get());
        // Progress is written only on reaching the last step; earlier steps save nothing here.
        if (session->countHelp == kTutorialSteps) {
            if (manager) {
                manager->SetGuilHand(false);
            }
            Utilities::PlayerPrefs::SetInt(Data::KEY_HELP, session->countHelp);
            Utilities::PlayerPrefs::Flush();
            if (manager) {
                manager->TutorialFinished();
            }
        }
    } else if (manager) {
        manager->CheckAndCreateBlocks(self, 3);
    }
    // The tween callbacks capture this, so they are killed before the object goes.
    engine::Tween::Kill(mTranform.get());
    engine::Destroy(&gameObject());
}
