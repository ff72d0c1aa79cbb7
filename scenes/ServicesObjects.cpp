#include "scenes/ServicesObjects.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/UiKit.h"
#include "scenes/art/SpriteNames.h"
#include "scenes/sound/SoundNames.h"
#include "services/AttributionCheck.h"
#include "services/GameManager.h"
#include "services/Net_CGame.h"
#include "services/NotifiManager.h"
#include "services/RateManager.h"

namespace {

using engine::GameObject;
using engine::Settings;
using engine::Vec2;

constexpr int kOverPopups = 500;       // canvas order: over the play scene's popups
constexpr Vec2 kBannerSize{660, 190};  // slides SHOWN_OFFSET (237) down: 47 units from the top
constexpr int kBannerFont = 40;
constexpr Vec2 kBannerTextSize{600, 170};  // inside the panel's rim, three lines of kBannerFont
constexpr int kTipFont = 34;
constexpr Vec2 kTipSize{600, 120};
constexpr const char* kTipText = "Opening the store's review\xE2\x80\xA6";
constexpr ui::Anchor kTopEdge{{0.5f, 1}, {0.5f, 1}};

// Created without a parent, so the canvas does not depend on a scene's own one and sorts by
// kOverPopups.
GameObject* CanvasRoot(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<engine::Canvas>()->sortingOrder = kOverPopups;
    return root;
}

// The banner rests just above the top edge (its bottom on the edge) on a canvas of its own,
// so it survives scene loads with its manager.
void MakeNoticeBanner() {
    GameObject* root = CanvasRoot("NotifiManager");
    auto* manager = root->AddComponent<NotifiManager>();
    GameObject* banner = ui::Element("notifi", *root, kTopEdge, {}, kBannerSize);
    auto* rect = banner->GetComponent<engine::RectTransform>();
    rect->pivot = {0.5f, 0};
    manager->notifi = rect;
    GameObject* background = ui::Layer(NotifiManager::BACKGROUND_NAME, *banner);
    ui::AddImage(*background, SpriteNames::PANEL, true);  // the tap target
    manager->message = ui::Label("Text", *background, ui::kCentre, {}, kBannerTextSize,
                                 NotifiManager::REWARD_TEXT, kBannerFont, ui::kGold);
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
    // "event_servers" is read as a list, "event_server_new" as a single value.
    reporting->url = Settings::GetList("event_servers");
    reporting->newUrl = Settings::Get("event_server_new", "");
}

// The tip shown while the store prepares its review, on a canvas of its own.
engine::Ref<GameObject> MakeReviewTip() {
    GameObject* tip = ui::Element("tip", *CanvasRoot("RateCanvas"), ui::kCentre, {}, kTipSize);
    ui::AddImage(*tip, SpriteNames::PANEL, true);
    ui::Label("Text", *tip, ui::kStretch, {}, {}, kTipText, kTipFont);
    // Only the tip is switched off; its canvas root stays active, so activating the tip is enough
    // to show it.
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
    services->AddComponent<RateManager>()->tip = MakeReviewTip();

    // Its own root object: it is kept across scene loads.
    GameObject::Create("GameManager")->AddComponent<GameManager>()->socialAppId =
        Settings::Get("social_app_id", "");
}
