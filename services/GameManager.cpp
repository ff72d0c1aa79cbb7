/*
 * Brings up the social SDK as a chain of callbacks: Start requests initialisation, InitCallback
 * activates the app and asks for the deferred link, and DeepLinkCallback switches the B version on
 * in the store. The SDK's callbacks hold an engine::Ref and look it up when they run, so an answer
 * that comes after the component is gone is dropped.
 */
#include "services/GameManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Sdk.h"
#include "engine/time/Time.h"
#include "infra/SceneInstance.h"
#include "services/BVersion.h"
#include "services/ServiceLog.h"

void GameManager::Awake() {
    RegisterKeptAcrossLoads(Instance, *this);
}

void GameManager::Start() {
    if (Instance.get() != this) {
        return;  // a later copy, removing itself
    }
    engine::SocialSdk& sdk = *engine::InstalledSdks().social;
    // With the SDK already initialised the whole chain is skipped, InitCallback included; the
    // setting is then not looked at, so no line about it is logged.
    if (sdk.IsInitialized() ||
        !services::SenderConfigured(socialAppId, "social_app_id", "the social SDK")) {
        return;
    }
    sdk.Init(socialAppId, [self = engine::Ref<GameManager>(this)] {
        if (GameManager* live = self.get()) {
            live->InitCallback();
        }
    });
}

void GameManager::InitCallback() {
    engine::SocialSdk& sdk = *engine::InstalledSdks().social;
    if (!sdk.IsInitialized()) {
        engine::Log::Info("Failed to Initialize the social SDK");
        return;
    }
    sdk.ActivateApp();
    engine::Log::Diagnostic(engine::LogLevel::Info, "初始化成功");
    sdk.FetchDeferredAppLink(
        [self = engine::Ref<GameManager>(this)](const std::string& url, const std::string&) {
            if (GameManager* live = self.get()) {
                live->DeepLinkCallback(url);
            }
        });
}

void GameManager::DeepLinkCallback(const std::string& /*result*/) {
    engine::Log::Diagnostic(engine::LogLevel::Info, "DeepLinkCallback");
    BVersion::SwitchOn();
}

void GameManager::OnHideGame(bool isGameShown) {
    if (isGameShown) {
        engine::Time::SetTimeScale(1);
    } else {
        engine::Log::Diagnostic(engine::LogLevel::Error, "123123");
        engine::Time::SetTimeScale(0);
    }
}
