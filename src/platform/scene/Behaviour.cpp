/*
 * Forwards enabling and routine requests from a behaviour to the scene of its object, which does
 * the actual work.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/Scene.h"

namespace engine {

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on || !IsAlive()) return;
    enabled_ = on;
    Owner("SetEnabled()").scene().EnableChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return IsAlive() && enabled_ && Owner("isActiveAndEnabled()").activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Owner("StartRoutine()").scene().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    // A handle to another behaviour's routine is ignored. The run must still exist before its
    // owner can be read, hence the order of the tests.
    if (handle.IsRunning() && handle.run_ && handle.run_->owner == this) gameObject_->scene().StopRoutine(handle.run_);
}

void Behaviour::StopAllRoutines() { Owner("StopAllRoutines()").scene().StopRoutinesOf(*this); }

}  // namespace engine
