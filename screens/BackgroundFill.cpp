/*
 * Recomputes the sprite's scale and position from the camera's current state at start and on each
 * update, keeping nothing between frames, so a camera that moves or changes size is followed.
 */
#include "screens/BackgroundFill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr float kBleed = 1.01f;  // a hair beyond the edges, so filtering never shows a seam

}  // namespace

void BackgroundFill::Start() {
    Fit();
}

void BackgroundFill::Update() {
    Fit();
}

void BackgroundFill::Fit() {
    const engine::Camera* camera = engine::Camera::main();
    const auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!camera || !renderer) {
        return;
    }
    const engine::Vec2 picture = renderer->DrawSize();
    // A zero extent would make the divisions below blow up, so the object keeps its present
    // transform.
    if (picture.x <= 0 || picture.y <= 0) {
        return;
    }
    const float viewHeight = 2 * camera->orthographicSize;
    const float viewWidth = viewHeight * camera->aspect();
    // The larger ratio wins, so one axis just fits and the other overflows: a 10 x 20 view over a
    // 10 x 10 picture gives max(1, 2) * 1.01 = 2.02.
    const float scale = std::max(viewWidth / picture.x, viewHeight / picture.y) * kBleed;
    engine::Transform& transform = gameObject().transform();
    const engine::Vec3 eye = camera->gameObject().transform().position();
    transform.localScale = {scale, scale, 1};
    transform.localPosition = {eye.x, eye.y, transform.localPosition.z};
}
