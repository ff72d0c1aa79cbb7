/*
 * Builds what each scene starts from: an orthographic camera fitted by CCamera, a background
 * sprite fitted by BackgroundFill, and the Share object. Both fits work from kDesignSize, so
 * canvas units and world units have to stay 100 to 1.
 */
#include "scenes/SceneBasics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/art/SpriteNames.h"
#include "screens/BackgroundFill.h"
#include "screens/CCamera.h"
#include "screens/Share.h"

namespace {

constexpr float kCameraZ = -10;
constexpr float kBackgroundZ = 10;
// The tallest design the fit keeps the full width for; taller screens still show more.
constexpr float kTallestDesignHeight = 1560;

}  // namespace

void MakeMainCamera() {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    object->transform().localPosition = {0, 0, kCameraZ};
    // Orthographic size is half the visible height in world units: 1280 / 100 / 2 = 6.4.
    object->AddComponent<engine::Camera>()->orthographicSize =
        kDesignSize.y / kCanvasUnitsPerWorldUnit / 2;
    auto* fit = object->AddComponent<CCamera>();
    // Equal width limits pin the width at 760; only the height has a range, 1280 to 1560.
    fit->minWidth = fit->maxWidth = kDesignSize.x;
    fit->minHeight = kDesignSize.y;
    fit->maxHeight = kTallestDesignHeight;
}

void MakeBackground() {
    engine::GameObject* background = engine::GameObject::Create("Background");
    // Lies 20 units in front of the camera, beyond anything at z 0.
    background->transform().localPosition = {0, 0, kBackgroundZ};
    auto* renderer = background->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Resources::GetSprite(SpriteNames::BACKGROUND);
    background->AddComponent<BackgroundFill>();
}

void MakeShare() {
    engine::GameObject::Create("Share")->AddComponent<Share>()->tipPlate =
        engine::Resources::GetSprite(SpriteNames::PANEL);
}
