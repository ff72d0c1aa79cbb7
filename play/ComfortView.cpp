#include "play/ComfortView.h"

#include <algorithm>
#include <cmath>

#include "board/Block.h"
#include "board/Cells.h"
#include "board/PlayerComfort.h"
#include "engine/tween/Tween.h"
#include "infra/SceneInstance.h"
#include "play/Manager.h"

namespace {
constexpr float kSlideSeconds = 0.2f;  // a tray piece to its slot on the other side
}  // namespace

void ComfortView::Awake() {
    RegisterSceneInstance(instance, *this);
}

void ComfortView::Start() {
    Apply();
}

void ComfortView::Apply() {
    const bool right = PlayerComfort::IsRefreshOnRight();
    session->SetTraySlots(right);
    PlaceRefresh(right);
    if (Cells* board = Cells::instance.get()) {
        board->RedrawFaces();
    }
    Manager* manager = Manager::instance.get();
    if (!manager) {
        return;
    }
    for (const engine::Ref<Block>& piece : manager->blocks) {
        if (!piece) {
            continue;
        }
        piece->SetSprites();
        // To its slot on the new side: a slide still running is finished first, so the piece
        // never stops at the slot of the other side.
        engine::Transform& at = piece->transform();
        engine::Tween::Kill(&at, true);
        engine::Tween::LocalMoveX(at, session->POS_BLOCK_BOT[std::clamp(piece->idPosInBot, 0, 2)],
                                  kSlideSeconds);
    }
}

void ComfortView::PlaceRefresh(bool right) {
    if (refreshButton) {
        refreshButton->localPosition.x = right ? std::abs(refreshButton->localPosition.x)
                                               : -std::abs(refreshButton->localPosition.x);
    }
    if (refreshIndicators) {
        const float x = std::abs(refreshIndicators->anchoredPosition.x);
        refreshIndicators->anchoredPosition.x = right ? x : -x;
    }
}
