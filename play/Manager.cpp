#include "play/Manager.h"

#include <algorithm>
#include <string>

#include "board/Cells.h"
#include "board/Data.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"

void Manager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::Time::SetTargetFrameRate(60);
}

void Manager::Update() {
    if (engine::Input::touchCount() == 0) {
        isBlockTouched = false;
        return;
    }
    if (!cameraMain) {
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Vec2 point = cameraMain->ScreenToWorldPoint(engine::Vec3(touch.position)).xy();
    if (touch.phase == engine::TouchPhase::Began && !Data::isPauseGame) {
        TouchBegan(point);
    }
    if (!isBlockTouched) {
        return;
    }
    if (!blockTouched) {
        isBlockTouched = false;
        return;
    }
    if (touch.phase == engine::TouchPhase::Moved) {
        blockTouched->Drag(point);
    }
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        blockTouched->Up();
        isBlockTouched = false;
        blockTouched.Reset();
    }
}

void Manager::TouchBegan(engine::Vec2 point) {
    const engine::Vec2 origin = transform().position().xy();
    const engine::Vec2 toward = point - origin;
    const auto hit = engine::Physics2D::Raycast(origin, toward, toward.Length(), layerMask);
    if (!hit) {
        return;
    }
    const engine::GameObject& touched = hit->collider->gameObject();
    // The red-envelope and refresh buttons answer with game play.
    if (touched.tag.find("RedButton") != std::string::npos ||
        touched.tag.find("Refresh") != std::string::npos) {
        return;
    }
    Block* block = touched.GetComponent<Block>();
    if (!block) {
        return;
    }
    isBlockTouched = true;
    blockTouched = block;
    block->Down(point);
}

void Manager::SetScore(int32_t delta) {
    score += delta;
}

void Manager::CheckAndCreateBlocks(engine::Ref<Block> block, int32_t /*countSpaw*/) {
    RemoveBlock(block);
    if (!Data::isHaveRocketFly) {
        CheckAbilitiContinue();
    }
}

void Manager::RemoveBlock(const engine::Ref<Block>& block) {
    std::erase(blocks, block);
}

void Manager::CheckAbilitiContinue() {
    for (const engine::Ref<Block>& block : blocks) {
        if (block) {
            CheckAbilitiBlock(*block);
        }
    }
}

bool Manager::CheckAbilitiBlock(Block& block) {
    const Cells* board = Cells::instance.get();
    const int n = Data::MATRIX_N;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (board && !board->IsActiveCell(i, j) &&
                block.CheckAbilitiInMatrixBlock(i, j, false)) {
                block.SetColors(true);
                return true;
            }
        }
        block.SetColors(false);
    }
    return false;
}

void Manager::SetGuilHand(bool /*isActive*/) {}

void Manager::CreateRocket(int32_t /*spriteId*/) {}

void Manager::CreateAddTime() {}

void Manager::SetRefreshShow() {}

void Manager::SetChangeCountText(int32_t /*k*/) {}
