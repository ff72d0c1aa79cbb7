#include "scenes/ServicesObjects.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/art/SpriteNames.h"
#include "scenes/sound/SoundNames.h"
#include "services/AppLogManager.h"
#include "services/AttributionCheck.h"
#include "services/DeepLink.h"
#include "services/GameManager.h"
#include "services/NetsController.h"
#include "services/Net_CGame.h"
#include "services/NotifiManager.h"
#include "services/RateManager.h"

namespace {

using engine::GameObject;
using engine::Settings;
using engine::Vec2;

constexpr int kBannerCanvasOrder = 500;  // over the play scene's popups
constexpr Vec2 kBannerSize{660, 190};    // slides SHOWN_OFFSET (237) down: 47 units from the top
constexpr int kBannerFont = 40;
constexpr int kTipFont = 34;
constexpr Vec2 kTipSize{600, 120};
constexpr const char* kBannerText = "Reward collected!";
constexpr const char* kTipText = "Opening the store's review\xE2\x80\xA6";

const engine::Color kBannerInk{1, 0.86f, 0.35f, 1};

engine::RectTransform* Rect(GameObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::Text* Caption(GameObject& parent, const std::string& text, int fontSize, Vec2 size) {
    GameObject* object = GameObject::Create("Text", &parent.transform());
    Rect(*object, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->raycastTarget = false;  // the banner's picture takes the tap
    return label;
}

// The banner rests just above the top edge (its bottom on the edge) on a canvas of its own,
// so it survives scene loads with its manager.
void MakeNoticeBanner() {
    GameObject* root = GameObject::Create("NotifiManager");
    root->AddComponent<engine::Canvas>()->sortingOrder = kBannerCanvasOrder;
    auto* manager = root->AddComponent<NotifiManager>();

    GameObject* banner = GameObject::Create("notifi", &root->transform());
    manager->notifi = Rect(*banner, {0.5f, 1}, {0.5f, 0}, {}, kBannerSize);
    GameObject* background = GameObject::Create(NotifiManager::BACKGROUND_NAME, &banner->transform());
    auto* cover = background->AddComponent<engine::RectTransform>();
    cover->anchorMin = {0, 0};
    cover->anchorMax = {1, 1};
    cover->sizeDelta = {};
    auto* picture = background->AddComponent<engine::Image>();
    picture->sprite = engine::Resources::GetSprite(SpriteNames::PANEL);
    picture->type = engine::Image::Type::Sliced;
    Caption(*background, kBannerText, kBannerFont, kBannerSize)->color = kBannerInk;

    manager->curve = engine::Ease::OutBack;
    auto* sound = root->AddComponent<engine::AudioSource>();
    for (const engine::AudioClipPtr& clip :
         engine::Resources::LoadAllAudioClips(SoundNames::EFFECTS_FOLDER)) {
        if (clip->name == SoundNames::TIME_GAINED) {
            sound->clip = clip;
        }
    }
    manager->audio = sound;
}

void MakeEventReporting() {
    auto* reporting = GameObject::Create("Net_CGame")->AddComponent<Net_CGame>();
    reporting->url = Settings::GetList("event_servers");
    reporting->newUrl = Settings::Get("event_server_new", "");
}

// The tip shown while the store prepares its review, on a canvas of its own.
engine::Ref<GameObject> MakeReviewTip() {
    GameObject* canvas = GameObject::Create("RateCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kBannerCanvasOrder;
    GameObject* tip = GameObject::Create("tip", &canvas->transform());
    Rect(*tip, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kTipSize);
    auto* back = tip->AddComponent<engine::Image>();
    back->sprite = engine::Resources::GetSprite(SpriteNames::PANEL);
    back->type = engine::Image::Type::Sliced;
    Caption(*tip, kTipText, kTipFont, kTipSize);
    tip->SetActive(false);
    return tip;
}

}  // namespace

void AddGamePlayServices() {
    MakeEventReporting();
    MakeNoticeBanner();
}

void AddLoadingServices() {
    GameObject* services = GameObject::Create("Services");
    auto* attribution = services->AddComponent<AttributionCheck>();
    attribution->AppName = Settings::Get("app_name", "Tessera");
    attribution->attributionServer = Settings::Get("attribution_server", "");
    attribution->packageCheckServer = Settings::Get("package_check_server", "");
    attribution->attributionCheck = Settings::GetBool("attribution_check", false);
    attribution->packageCheck = Settings::GetBool("package_check", false);
    services->AddComponent<DeepLink>();
    services->AddComponent<NetsController>();
    services->AddComponent<AppLogManager>();
    services->AddComponent<RateManager>()->tip = MakeReviewTip();

    // Its own root object: it is kept across scene loads.
    GameObject::Create("GameManager")->AddComponent<GameManager>()->socialAppId =
        Settings::Get("social_app_id", "");
}
