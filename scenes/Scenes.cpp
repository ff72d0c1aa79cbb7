/*
 * Shares one session chain among the three scene builders, so the order in which scenes are built,
 * not registered, decides which session each gets.
 */
#include "scenes/Scenes.h"

#include <utility>

#include "engine/core/Engine.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuScene.h"

SessionRef SceneSessions::Next() {
    if (first_) {
        // Emptying first_ makes the supplied session a one-time start; later calls take the other
        // branch.
        current_ = std::exchange(first_, nullptr);
    } else {
        // Without a supplied session, current_ is still null on the first call, so a default
        // session starts the chain.
        current_ = current_ ? current_->Next() : std::make_shared<GameSession>();
    }
    return current_;
}

std::shared_ptr<SceneSessions> RegisterScenes(SessionRef first) {
    auto sessions = std::make_shared<SceneSessions>(std::move(first));
    engine::Engine& engine = engine::Engine::Get();
    engine.RegisterScene("Loading", [sessions] { BuildLoadingScene(sessions->Next()); });
    engine.RegisterScene("GamePlay", [sessions] { BuildGamePlayScene(sessions->Next()); });
    engine.RegisterScene("Menu", [sessions] { BuildMenuScene(sessions->Next()); });
    return sessions;
}
