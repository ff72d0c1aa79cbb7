#pragma once
// The game's scenes, registered with the engine by name: "Loading" (the first), "GamePlay" and
// "Menu". Each build makes the scene's GameSession and hands it to the components it builds:
// the first scene gets the session the app made from its options, every later one a session
// made from the one of the scene before it (the variant and the player's settings carry over,
// the run-time flags start anew).

#include <memory>

#include "board/GameSession.h"

class SceneSessions {
public:
    explicit SceneSessions(SessionRef first) : first_(std::move(first)) {}
    // The session of a scene about to be built, which becomes the current one.
    SessionRef Next();
    // The session of the scene built last; nullptr before the first build.
    const GameSession* Current() const { return current_.get(); }

private:
    SessionRef first_;
    SessionRef current_;
};

// Registers every scene (again: a fresh start); call before the first load. The first scene
// built plays `first` (none: the initial values). The sessions live as long as the registration.
std::shared_ptr<SceneSessions> RegisterScenes(SessionRef first = nullptr);
