#pragma once
// The social SDK's handlers: the end of its initialisation (activate the app, fetch the
// deferred app link), the deferred link (switches the B version on) and hiding the game.
// The SDK is initialised only when the setting social_app_id is set. Survives scene loads.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameManager : public engine::Behaviour<GameManager> {
public:
    static inline engine::Ref<GameManager> Instance;

    std::string socialAppId;  // setting social_app_id; empty: the social SDK stays off

    void Awake() override;  // registers; keeps its object across scene loads
    void Start() override;  // asks the SDK whether it is initialised; initialises it if set

    void InitCallback();
    void DeepLinkCallback(const std::string& result);
    void OnHideGame(bool isGameShown);
};
