// The tray of the play controller: dealing, sliding in, the refresh, and whether any piece
// still fits.
#include <algorithm>

#include "ads/ADMgr.h"
#include "board/Cells.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "infra/GameRandom.h"
#include "infra/PlayerPrefs.h"
#include "play/Manager.h"
#include "play/SaveMe.h"
#include "play/TrayRules.h"

namespace {

constexpr float kOffscreenRight = 7;  // dealt pieces wait this far right of their slots
constexpr float kSlideSeconds = 0.5f;
using TrayRules::kColours;

}  // namespace

int32_t Manager::DealableShapeCount() const {
    return std::min<int32_t>(TrayRules::kMostDealtShapes,
                             static_cast<int32_t>(objectPrefabs.size()));
}

int32_t Manager::DrawShapeId() const {
    return GameRandom::Range(
        0, std::min<int32_t>(TrayRules::ShapesDealtAtScore(score), DealableShapeCount()));
}

// k is the slot as well as the counter, so countMax may be at most 3: MakeBlock refuses slots
// above 2. FreeSlot has to run before the new piece joins blocks, or it would remove that piece
// too. The pieces wait off to the right until BlocksIn.
void Manager::SpawBlock(int32_t countMax) {
    for (int32_t k = 0; k < countMax; ++k) {
        const int32_t shape = DrawShapeId();
        const int32_t colour = GameRandom::Range(0, kColours);
        FreeSlot(k);
        if (Block* block = CreateBlock(shape, k, colour)) {
            blocks.push_back(block);
        }
    }
}

// A slot never holds two pieces: whatever a deal finds in its slot (a piece left by a dead end
// at score 0, a refresh paid while a replay waits to deal) is replaced.
void Manager::FreeSlot(int32_t slot) {
    // Destroys the piece and drops its reference in one pass. Null references stay in the list
    // here; CheckAbilitiContinue sweeps them out.
    std::erase_if(blocks, [slot](const engine::Ref<Block>& block) {
        if (!block || block->idPosInBot != slot) {
            return false;
        }
        engine::Destroy(&block->gameObject());
        return true;
    });
}

Block* Manager::MakeBlock(int32_t id, int32_t idPosInBot, int32_t idTypeJewel, float x) {
    if (id < 0 || id >= static_cast<int32_t>(objectPrefabs.size()) || !objectPrefabs[id] || !bot ||
        idPosInBot < 0 || idPosInBot > 2) {
        engine::Log::Error("Manager: no piece template " + std::to_string(id) + " for slot " +
                           std::to_string(idPosInBot) + "; piece skipped");
        return nullptr;
    }
    Block* block = InstantiateInSession(*objectPrefabs[id], session, bot.get());
    block->SetTransform(x, engine::Vec3::One() * session->SCALE_BOT);
    block->id = id;
    block->idPosInBot = idPosInBot;
    block->idSprite = std::clamp(idTypeJewel, 0, kColours - 1);
    block->SetSprites();
    return block;
}

Block* Manager::CreateBlock(int32_t id, int32_t idPosInBot, int32_t idTypeJewel) {
    const float slot = session->POS_BLOCK_BOT[std::clamp(idPosInBot, 0, 2)];
    return MakeBlock(id, idPosInBot, idTypeJewel, slot + kOffscreenRight);
}

Block* Manager::CreateBlock1(int32_t id, int32_t idPosInBot, int32_t idTypeJewel) {
    return MakeBlock(id, idPosInBot, idTypeJewel,
                     session->POS_BLOCK_BOT[std::clamp(idPosInBot, 0, 2)]);
}

void Manager::BlocksIn() {
    for (const engine::Ref<Block>& block : blocks) {
        if (block) {
            engine::Tween::LocalMoveX(block->transform(), session->POS_BLOCK_BOT[block->idPosInBot],
                                      kSlideSeconds);
        }
    }
}

void Manager::CheckAndCreateBlocks(engine::Ref<Block> block, int32_t countSpaw) {
    RemoveBlock(block);
    if (gameEnd_ == GameEnd::Ending) {
        return;  // the placement set a bomb off: no new tray for a game that is ending
    }
    if (!session->IsTutorialDone() && ReadFile()) {
        SetGuilHand(true);
        BlocksIn();
    } else if (blocks.empty()) {
        SpawBlock(countSpaw);
        BlocksIn();
    }
    if (!session->isHaveRocketFly) {
        CheckAbilitiContinue();
    }
}

// Drops the reference without destroying the piece's object, unlike FreeSlot and ResetBlock.
void Manager::RemoveBlock(const engine::Ref<Block>& block) {
    std::erase(blocks, block);
}

void Manager::ResetBlock() {
    for (const engine::Ref<Block>& block : blocks) {
        if (block) {
            engine::Destroy(&block->gameObject());
        }
    }
    blocks.clear();
}

bool Manager::CheckAbilitiBlock(Block& block) {
    // Every anchor whose target lies on the board: a piece lands one row above its anchor, so
    // anchors run from row -1 (landing on the bottom row) and the anchor cell itself may be
    // filled. Testing only empty anchor cells from row 0 would miss real placements and end
    // games that still have a move.
    const int n = session->MATRIX_N;
    for (int i = -1; i < n - 1; ++i) {
        for (int j = 0; j < n; ++j) {
            if (block.CheckAbilitiInMatrixBlock(i, j, false)) {
                block.SetColors(true);
                return true;
            }
        }
    }
    block.SetColors(false);
    return false;
}

void Manager::CheckAbilitiContinue() {
    // A game that is ending or has ended gets no revive offer and no second end.
    if (gameEnd_ != GameEnd::Playing) {
        return;
    }
    std::erase_if(blocks, [](const engine::Ref<Block>& block) { return !block; });
    int fitting = 0;
    Block* lastFitting = nullptr;
    for (const engine::Ref<Block>& block : blocks) {
        if (CheckAbilitiBlock(*block)) {
            ++fitting;
            lastFitting = block.get();
        }
    }
    switch (TrayRules::DecideAfterMoveCheck(fitting, score, isSaveMe)) {
        case TrayRules::AfterMoveCheck::Play:
            break;
        case TrayRules::AfterMoveCheck::HintTheLast:
            SetUnique(*lastFitting);
            break;
        case TrayRules::AfterMoveCheck::EndTheGame:
            SetTxtEnd(true, true);
            break;
        case TrayRules::AfterMoveCheck::OfferRevive:
            StoreBestScoreAndForgetGame();
            if (SaveMe* offer = SaveMe::instance.get()) {
                offer->Show();
            }
            break;
        case TrayRules::AfterMoveCheck::Redeal:
            SpawBlock(3);
            for (const engine::Ref<Block>& block : blocks) {
                CheckAbilitiBlock(*block);
            }
            break;
    }
}

void Manager::SetUnique(Block& block) {
    const Cells* board = Cells::instance.get();
    if (!board) {
        return;
    }
    const int n = session->MATRIX_N;
    int count = 0;
    int foundI = 0, foundJ = 0;
    for (int i = 0; i < n && count <= 1; ++i) {
        for (int j = 0; j < n && count <= 1; ++j) {
            if (!board->IsActiveCell(i, j) && block.CheckAbilitiInMatrixBlockForTiShi(i, j)) {
                ++count;
                foundI = i;
                foundJ = j;
            }
        }
    }
    if (count == 1 && !session->IsTutorialDone()) {
        Cells::instance->SetUnique(block.GetMatrixWorld(foundI, foundJ));
    }
}

// Nothing is spent here: ChangeCount drops in CallBack. The callback holds a Ref and tests it,
// because the manager may be gone by the time it runs.
void Manager::RefreshBlock() {
    if (ADMgr* ads = ADMgr::instance.get()) {
        ads->ShowRewardedVideo([self = engine::Ref<Manager>(this)] {
            if (self) {
                self->CallBack();
            }
        });
    }
}

void Manager::CallBack() {
    ChangeCount -= 1;
    SetChangeCountText(ChangeCount);
    if (!blocks.empty() && bot) {
        // The old pieces are found as children of the tray, so the list can be emptied first.
        // Child 0 and the two named children are kept.
        blocks.clear();
        for (int i = 1; i < bot->childCount(); ++i) {
            engine::GameObject& child = bot->GetChild(i)->gameObject();
            if (child.name != "Refreshbutton" && child.name != "ParticleCollison") {
                engine::Destroy(&child);
            }
        }
    }
    for (int32_t slot = 0; slot < 3; ++slot) {
        const int32_t shape = DrawShapeId();
        const int32_t colour = GameRandom::Range(0, kColours);
        FreeSlot(slot);
        if (Block* block = CreateBlock1(shape, slot, colour)) {
            blocks.push_back(block);
        }
    }
    CheckAbilitiContinue();
}
