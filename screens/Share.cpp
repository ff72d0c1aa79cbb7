#include "screens/Share.h"

#include "board/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "infra/SceneInstance.h"

namespace {

constexpr float kTipSeconds = 1.2f;

// Low on the screen, as a toast: below every popup's panel, so it covers no score.
constexpr engine::Vec2 kTipAboveBottom{0, 150};

// "Link copied" over the scene for a moment, on a canvas of its own that goes with it. The text
// stands on a plate: over the board or the tray alone it could not be read.
void ShowCopiedTip(const engine::SpritePtr& plateSprite) {
    engine::GameObject* canvas = engine::GameObject::Create("ShareTip");
    canvas->AddComponent<engine::Canvas>()->referenceResolution = {720, 1280};
    engine::GameObject* plate = engine::GameObject::Create("Plate", &canvas->transform());
    auto* place = plate->AddComponent<engine::RectTransform>();
    place->anchorMin = place->anchorMax = {0.5f, 0};
    place->anchoredPosition = kTipAboveBottom;
    place->sizeDelta = {560, 96};
    auto* image = plate->AddComponent<engine::Image>();
    image->sprite = plateSprite;
    image->type = engine::Image::Type::Sliced;
    image->raycastTarget = false;
    engine::GameObject* label = engine::GameObject::Create("Text", &plate->transform());
    auto* rect = label->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {-40, 0};
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Link copied";
    text->fontSize = 34;
    text->bold = true;
    text->raycastTarget = false;
    engine::Tween::DelayedCall(  // real time: the tip goes even while the game is frozen
        kTipSeconds, [tip = engine::Ref<engine::GameObject>(canvas)] {
            if (tip) {
                engine::Destroy(tip.get());
            }
        });
}

}  // namespace

void Share::Awake() {
    if (RegisterKeptAcrossLoads(instance, *this)) {
        ScreenShare::Register(*this, *this);
    }
}

void Share::ShareClick(bool isShareImage) {
    StartCoroutine(ShareRoutine(isShareImage));
}

engine::Routine Share::ShareRoutine(bool isShareImage) {
    co_await engine::WaitForEndOfFrame();  // the screen fully drawn
    std::string image;
    if (isShareImage) {
        const std::string path = engine::Platform().TemporaryCachePath() + "/" + kImageName;
        if (engine::Platform().CaptureScreenshot(path)) {
            image = path;
        } else {
            engine::Log::Error("share: the screen could not be captured; sharing the link only");
        }
    }
    engine::ShareSheet* sheet = engine::InstalledSdks().share;
    if (!sheet) {
        co_return;
    }
    const bool shared =
        sheet->Share(engine::Settings::Get("share_title", "Tessera"), Data::LINK_SHARE(), image);
    if (shared && sheet->CopiesToClipboard()) {  // never "copied" when the clipboard refused
        ShowCopiedTip(tipPlate);
    }
}
