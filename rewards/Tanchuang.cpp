/*
 * Opens, grows and closes the popup panel, and tells HongBao of both changes so that it listens
 * for video events only while the panel is open. ShowTC sets the small scale, Update enlarges it
 * frame by frame, and both buttons end in HideTC.
 */
#include "rewards/Tanchuang.h"

#include <algorithm>

#include "ads/ADMgr.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "infra/SceneInstance.h"
#include "rewards/HongBao.h"
#include "services/Net_CGame.h"
#include "services/NotifiManager.h"

void Tanchuang::Start() {
    // A rejected duplicate stops here, before it can bind the buttons a second time.
    if (!RegisterSceneInstance(instance, *this)) {
        return;
    }
    engine::Ref<Tanchuang> me = this;
    if (collect) {
        collect->onClick.AddListener([me] {
            if (me) {
                me->Collect();
            }
        });
    }
    if (nothank) {
        nothank->onClick.AddListener([me] {
            if (me) {
                me->NoThank();
            }
        });
    }
}

void Tanchuang::Update() {
    if (!IsShown()) {
        return;
    }
    engine::Transform& panel = tc->transform();
    // Growing from 0.5 at 3 units a second takes about a sixth of a second.
    if (panel.localScale.x < 1) {
        const float grown = panel.localScale.x + kGrowthPerSecond * engine::Time::deltaTime();
        // Held at full size: the last step of the growth would otherwise overshoot it.
        panel.localScale = engine::Vec3::One() * std::min(grown, 1.0f);
    }
}

void Tanchuang::ShowTC() {
    if (!tc) {
        return;
    }
    // Scaled down before activation, so the panel doesn't appear at full size first.
    tc->transform().localScale = engine::Vec3::One() * kHiddenScale;
    tc->SetActive(true);
    if (HongBao* panel = HongBao::instance.get()) {
        panel->OnPopupShown();
    }
}

void Tanchuang::HideTC() {
    if (!tc) {
        return;
    }
    tc->SetActive(false);
    tc->transform().localScale = engine::Vec3::One() * kHiddenScale;
    if (HongBao* panel = HongBao::instance.get()) {
        panel->OnPopupHidden();
    }
}

bool Tanchuang::IsShown() const {
    return tc && tc->activeSelf();
}

void Tanchuang::Collect() {
    ADMgr* ads = ADMgr::instance.get();
    if (!ads) {
        return;
    }
    engine::Ref<Tanchuang> me = this;
    // The notice and the report don't need the popup, so they run even if it was destroyed during
    // the video.
    ads->ShowRewardedVideo([me] {
        if (NotifiManager* banner = NotifiManager::instance.get()) {
            banner->ShowNotice();
        }
        if (Net_CGame* reporting = Net_CGame::instance.get()) {
            reporting->LevelPassEvent(kRewardLevelType, 0, false, 0);
        }
        if (me) {
            me->HideTC();
        }
    });
}

void Tanchuang::NoThank() {
    HideTC();
    if (ADMgr* ads = ADMgr::instance.get()) {
        ads->ShowInterstitialAd();
    }
}
