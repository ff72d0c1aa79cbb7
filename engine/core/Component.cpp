/*
 * Passes a component's timed calls and routines to the engine's scheduler under the component's
 * object id, and reaches its object and transform through owner_. The shared id lets the engine
 * drop whatever a component has scheduled without the component keeping a list.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled(other.enabled) {}

GameObject& Component::gameObject() const { return *owner_; }

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    // A component that is not attached yet has no owner_ and counts as inactive.
    return enabled && owner_ && owner_->activeInHierarchy();
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // The period of -1 marks a call that does not repeat.
    Engine::Get().scheduler().AddInvoke(Id(), name, delay, -1, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float period,
                                std::function<void()> call) {
    Engine::Get().scheduler().AddInvoke(Id(), name, delay, period, std::move(call));
}

void Component::CancelInvoke(const std::string& name) {
    Engine::Get().scheduler().CancelInvoke(Id(), name);
}

void Component::CancelInvoke() { Engine::Get().scheduler().CancelInvokes(Id()); }

bool Component::IsInvoking(const std::string& name) const {
    return Engine::Get().scheduler().IsInvoking(Id(), name);
}

RoutineId Component::StartCoroutine(Routine routine) {
    return Engine::Get().scheduler().StartRoutine(Id(), std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { Engine::Get().scheduler().StopRoutine(id); }

void Component::StopAllCoroutines() { Engine::Get().scheduler().StopRoutines(Id()); }

}  // namespace engine
