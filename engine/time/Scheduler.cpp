/*
 * Holds delayed calls and suspended routines in two lists and runs the due ones when the frame
 * loop asks. Cancelling and stopping only mark entries, because they may be called from inside a
 * running call or routine, while a list is being walked by index; the marked entries are erased
 * after the walk.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

void Scheduler::AddInvoke(ObjectId owner, const std::string& name, double delay, double period,
                          std::function<void()> call) {
    invokes_.push_back({owner, name, Time::time() + delay, period, std::move(call)});
}

void Scheduler::CancelInvoke(ObjectId owner, const std::string& name) {
    for (auto& invoke : invokes_) {
        if (invoke.owner == owner && invoke.name == name) {
            invoke.cancelled = true;
        }
    }
}

void Scheduler::CancelInvokes(ObjectId owner) {
    for (auto& invoke : invokes_) {
        if (invoke.owner == owner) {
            invoke.cancelled = true;
        }
    }
}

bool Scheduler::IsInvoking(ObjectId owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& invoke) {
        return !invoke.cancelled && invoke.owner == owner && invoke.name == name;
    });
}

RoutineId Scheduler::StartRoutine(ObjectId owner, Routine routine) {
    RoutineId id{nextRoutineId_++};
    // The first stretch runs before the routine is listed. One that finishes without waiting is
    // never stored, yet its id is still returned.
    routine.Resume();
    if (!routine.done()) {
        routines_.push_back({owner, id, std::move(routine)});
    }
    return id;
}

void Scheduler::StopRoutine(RoutineId id) {
    for (auto& running : routines_) {
        if (running.id == id) {
            running.stopped = true;
        }
    }
}

void Scheduler::StopRoutines(ObjectId owner) {
    for (auto& running : routines_) {
        if (running.owner == owner) {
            running.stopped = true;
        }
    }
}

void Scheduler::Forget(ObjectId owner) {
    CancelInvokes(owner);
    StopRoutines(owner);
}

void Scheduler::RunInvokes() {
    // Calls may add or cancel invokes: walk by index over the entries present at the start.
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > Time::time() + Time::kEpsilon) {
            continue;
        }
        if (!Object::Lookup(invokes_[i].owner)) {
            invokes_[i].cancelled = true;
            continue;
        }
        // A one-time call is marked before it runs, so IsInvoking no longer counts it from inside
        // the call.
        if (invokes_[i].period < 0) {
            invokes_[i].cancelled = true;
        } else {
            // Counted from the due time, not from now: due 1.0 with period 0.5, run at 1.7,
            // becomes 1.5 and runs again in the next frame. An entry runs at most once per pass.
            invokes_[i].due += invokes_[i].period;
        }
        auto call = invokes_[i].call;  // the entry may move while the call adds invokes
        call();
    }
    std::erase_if(invokes_, [](const Invoke& invoke) { return invoke.cancelled; });
}

bool Scheduler::Ready(const RoutineWait& wait, bool endOfFrame) const {
    using Kind = RoutineWait::Kind;
    if (endOfFrame) {
        return wait.kind == Kind::EndOfFrame;
    }
    // A wait begun in frame 7 is first considered in frame 8, even one for zero seconds or with a
    // condition that already holds.
    if (wait.kind == Kind::EndOfFrame || wait.frame >= Time::frameCount()) {
        return false;
    }
    switch (wait.kind) {
        case Kind::NextFrame:
            return true;
        case Kind::ScaledUntil:
            return Time::time() + Time::kEpsilon >= wait.until;
        case Kind::RealUntil:
            return Time::unscaledTime() + Time::kEpsilon >= wait.until;
        case Kind::Until:
            return wait.condition && wait.condition();
        case Kind::EndOfFrame:
            break;
    }
    return false;
}

void Scheduler::Resume(bool endOfFrame) {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped || routines_[i].routine.done() ||
            !Object::Lookup(routines_[i].owner)) {
            routines_[i].stopped = true;
            continue;
        }
        if (!Ready(routines_[i].routine.wait(), endOfFrame)) {
            continue;
        }
        // Resuming may start routines (push_back): take the routine out while it runs.
        Routine routine = std::move(routines_[i].routine);
        routine.Resume();
        // The entry kept its place and id meanwhile, so a stop requested by the routine itself has
        // marked it and the erase below destroys it.
        routines_[i].routine = std::move(routine);
    }
    // Owners are looked up again because a resumed routine may have destroyed the owner of an
    // entry already passed.
    std::erase_if(routines_, [](const Running& running) {
        return running.stopped || running.routine.done() || !Object::Lookup(running.owner);
    });
}

void Scheduler::RunRoutines() { Resume(false); }

void Scheduler::RunEndOfFrameRoutines() { Resume(true); }

void Scheduler::Clear() {
    invokes_.clear();
    routines_.clear();
}

}  // namespace engine
