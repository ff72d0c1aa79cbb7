#pragma once
// Timed calls by name and routines, both owned by a component (by id, so a destroyed owner's
// entries are dropped instead of called). Invokes follow game time; routines wait as they ask.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class Scheduler {
public:
    void AddInvoke(ObjectId owner, const std::string& name, double delay, double period,
                   std::function<void()> call);
    void CancelInvoke(ObjectId owner, const std::string& name);
    void CancelInvokes(ObjectId owner);
    bool IsInvoking(ObjectId owner, const std::string& name) const;

    RoutineId StartRoutine(ObjectId owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(ObjectId owner);

    // Drops everything of an owner: it is being destroyed.
    void Forget(ObjectId owner);

    // Once a frame after the components' Update: due invokes, then routines whose wait is over.
    void RunInvokes();
    void RunRoutines();
    // After the frame is drawn: routines waiting for the end of the frame.
    void RunEndOfFrameRoutines();

    void Clear();

private:
    struct Invoke {
        ObjectId owner;
        std::string name;
        double due;
        double period;  // < 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    struct Running {
        ObjectId owner;
        RoutineId id;
        Routine routine;
        bool stopped = false;  // set while it may be running: dropped when it next suspends
    };

    bool Ready(const RoutineWait& wait, bool endOfFrame) const;
    void Resume(bool endOfFrame);

    std::vector<Invoke> invokes_;
    std::vector<Running> routines_;
    std::uint64_t nextRoutineId_ = 1;
};

}  // namespace engine
