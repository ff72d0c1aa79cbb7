/*
 * Delivers a named call in two passes: it finds the target object and gathers its enabled
 * receivers, then calls each one that still exists.
 */
#include "engine/core/Messages.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool SendMessage(const std::string& objectName, const std::string& method,
                 const std::string& argument) {
    GameObject* target = GameObject::Find(objectName);
    if (target == nullptr) {
        Log::Warning("message " + method + ": no active object named " + objectName);
        return false;
    }
    // Receivers may destroy objects while they run: collect checked references first.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : target->components()) {
        // Enabled is tested only here, so a receiver disabled by an earlier one in the same call
        // still gets the message.
        if (component->enabled && dynamic_cast<MessageReceiver*>(component.get()) != nullptr) {
            receivers.emplace_back(component.get());
        }
    }
    bool taken = false;
    for (const Ref<Component>& receiver : receivers) {
        if (Component* live = receiver.get()) {
            // The call stands left of ||, so later receivers run even after one has taken the
            // message.
            taken = dynamic_cast<MessageReceiver*>(live)->ReceiveMessage(method, argument) || taken;
        }
    }
    if (!taken) {
        Log::Warning("message " + method + ": " + objectName + " has no such method");
    }
    return taken;
}

}  // namespace engine
