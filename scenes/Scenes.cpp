#include "scenes/Scenes.h"

#include <memory>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Until the real play scene is wired here: the camera and an empty board.
constexpr float kCameraZ = -10;
constexpr engine::Color kBackground{0.09f, 0.10f, 0.16f, 1};
constexpr float kCellFill = 0.94f;  // of the cell pitch, leaving a thin gap between cells

// A plain cell for when the art has not been generated.
engine::SpritePtr PlainCell() {
    auto cell = std::make_shared<engine::Sprite>();
    cell->name = "plain_cell";
    cell->width = cell->height = 16;
    cell->pixelsPerUnit = 16;
    cell->pixels.assign(16 * 16, 0xFF2E3650);
    return cell;
}

void BuildPlaceholderGamePlay() {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 0, kCameraZ};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = kBackground;

    if (Data::MATRIX_N <= 0) {
        Data::idTypeGame = 10;
        Data::Init();
    }
    const int n = Data::MATRIX_N;
    engine::SpritePtr sprite = engine::Resources::GetSprite("net");
    if (!sprite) {
        sprite = PlainCell();
    }
    auto* board = engine::GameObject::Create("Board");
    // Centre the grid on the camera.
    const engine::Vec3 middle =
        Data::MatrixToPos(n - 1, n - 1) * 0.5f + Data::MatrixToPos(0, 0) * 0.5f;
    board->transform().localPosition = engine::Vec3{} - middle;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            auto* cell = engine::GameObject::Create("Cell", &board->transform());
            cell->transform().localPosition = Data::MatrixToPos(i, j);
            auto* renderer = cell->AddComponent<engine::SpriteRenderer>();
            renderer->sprite = sprite;
            renderer->size = {Data::DISTANCE_BLOCK * kCellFill, Data::DISTANCE_BLOCK * kCellFill};
        }
    }
}

}  // namespace

void RegisterScenes() {
    engine::Engine::Get().RegisterScene("GamePlay", BuildPlaceholderGamePlay);
}
