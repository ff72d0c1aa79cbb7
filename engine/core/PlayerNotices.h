#pragma once
// Short messages for the player from parts of the game that have no screen of their own (the
// stores, the loading of a saved game). They wait here, in the order they came, until the
// notice banner takes them: a notice raised before any banner exists (at start, in the loading
// scene) is shown once there is one. Main thread only.
//
//   PlayerNotices::Post("Progress is not being saved");  // the banner shows it when it can

#include <optional>
#include <string>

namespace engine::PlayerNotices {

// Queues `message`; one equal to a message already waiting is not queued twice.
void Post(const std::string& message);
// The oldest waiting message, taken off the queue; nullopt when none waits.
std::optional<std::string> Take();
// Forgets every waiting message (a new run of the engine).
void Clear();

}  // namespace engine::PlayerNotices
