/*
 * Builds the first screen: camera, background and music come first, then a canvas whose
 * LoadManager receives the session and the progress widgets, and finally the loading services.
 * Assets are generated before anything else because the images refer to sprites by name. The
 * progress bar is built hidden, and LoadManager gets its holder, slider and percentage text to
 * drive.
 */
#include "scenes/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "infra/AudioSetup.h"
#include "scenes/Assets.h"
#include "scenes/SceneBasics.h"
#include "scenes/ServicesObjects.h"
#include "scenes/UiKit.h"
#include "scenes/art/SpriteNames.h"
#include "screens/LoadManager.h"

using engine::GameObject;
using namespace ui;

namespace {

constexpr engine::Vec2 kBarSize{480, 44};
constexpr float kBarY = -420;
constexpr float kLabelGap = 20;

void MakeProgressBar(GameObject& canvas, LoadManager& loader) {
    GameObject* holder = Element("Slider", canvas, kCentre, {0, kBarY}, {kDesignSize.x, 120});
    GameObject* bar = Element("processBar", *holder, kCentre, {-60, 0}, kBarSize);
    AddImage(*bar, SpriteNames::BAR_BACK, true)->raycastTarget = false;
    GameObject* fill = Element("Fill", *bar, kCentre, {}, {kBarSize.x - 8, kBarSize.y - 8});
    engine::Image* fillImage = AddImage(*fill, SpriteNames::LOADING_BAR_FILL);
    // A filled image shows progress through fillAmount, not by changing its size, so the fill
    // keeps its margin of 4 inside the bar.
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillAmount = 0;
    fillImage->raycastTarget = false;
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillImage = fillImage;
    // The bar covers -300 to 180 in the holder. A gap of 20 and half the label's width of 160 give
    // 280, so the label covers 200 to 360 and ends exactly at the right edge of the 720 wide
    // design.
    const float labelX = -60 + kBarSize.x / 2 + kLabelGap + 80;
    loader.ProgressSliderText =
        Label("ProgressSliderText", *holder, kCentre, {labelX, 0}, {160, 50}, "0.00%", 30, kGold);
    loader.processBar = slider;
    loader.Slider = holder;
    holder->SetActive(false);  // shown when the load starts
}

}  // namespace

void BuildLoadingScene(const SessionRef& session) {
    GenerateAssetsOnce();
    MakeMainCamera();
    MakeBackground();
    CreateMusicManager();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->referenceResolution = kDesignSize;
    auto* loader = canvas->AddComponent<LoadManager>();
    loader->session = session;
    AddImage(*Element("Title", *canvas, kCentre, {0, 330}, {}), SpriteNames::LOGO)->SetNativeSize();
    AddImage(*Element("Character", *canvas, kCentre, {0, -20}, {}), SpriteNames::MENU_CHARACTER)
        ->SetNativeSize();
    // A child of the canvas, not of the bar's holder, so it shows even while the holder is
    // inactive.
    Label("Loading", *canvas, kCentre, {0, kBarY + 70}, {500, 50}, "LOADING...", 32, kSoftInk);
    MakeProgressBar(*canvas, *loader);
    AddLoadingServices();
}
