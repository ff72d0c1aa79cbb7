// The board items of the play controller: collectibles and their red-envelope pacing,
// extra-time items, and the bombs' steps.
#include "board/Cells.h"
#include "board/Data.h"
#include "board/Rocket.h"
#include "infra/GameRandom.h"
#include "infra/SoundManager.h"
#include "play/ItemPacing.h"
#include "play/Manager.h"

namespace {

constexpr float kExplosionToGameOver = 1;  // seconds

}  // namespace

int32_t Manager::NeedMoveConunt() {
    return ItemPacing::MovesForBalance(RMBCount);
}

void Manager::CreateRocket(int32_t spriteId) {
    Cells* board = Cells::instance.get();
    if (!board) {
        return;
    }
    if (ItemPacing::StarsThisMove(GameRandom::Range(1, 5))) {
        board->SetActiveRocket(GameRandom::Range(1, 4), spriteId);
        countRocket += 1;
    }
    if (isHaveRedEnvelope) {
        return;  // one envelope at a time: the count waits until it is collected
    }
    MoveCount += 1;
    if (MoveCount >= NeedMoveConunt()) {
        MoveCount = 0;
        isHaveRedEnvelope = true;  // even when no cell was free for it
        board->SetActiveRocket(1, Rocket::kRedEnvelope);
    }
}

void Manager::CreateAddTime() {
    Cells* board = Cells::instance.get();
    if (session->idTypeGame != Data::VARIANT_TIMED || !board) {
        return;
    }
    if (ItemPacing::ExtraTimeThisMove(GameRandom::Range(1, 1000))) {
        board->SetActiveAddTime(GameRandom::Range(1, 5));
        countRocket += 1;
    }
}

void Manager::CreateBomb() {
    Cells* board = Cells::instance.get();
    if (session->idTypeGame != Data::VARIANT_BOMBS || !board) {
        return;
    }
    countStep += 1;
    // Without a free cell the count keeps growing and the next move tries again.
    if (ItemPacing::BombDue(countStep) && board->SetActiveBomb()) {
        SoundManager::PlaySound("boomActive", 1);
        countStep = 0;
    }
}

void Manager::CheckBomb() {
    Cells* board = Cells::instance.get();
    if (session->idTypeGame != Data::VARIANT_BOMBS || !board || !board->CheckExplose()) {
        return;
    }
    SoundManager::PlaySound("boomBreak", 1);
    EndGameSoon(kExplosionToGameOver);
}
