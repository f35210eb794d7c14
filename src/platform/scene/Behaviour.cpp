#include "platform/scene/Behaviour.h"

#include "platform/scene/Scene.h"

namespace engine {

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on || !IsAlive()) return;
    enabled_ = on;
    gameObject_->scene().EnableChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return IsAlive() && enabled_ && gameObject_->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return gameObject_->scene().StartRoutine(*this, std::move(routine)); }

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (handle.IsRunning() && handle.run_ && handle.run_->owner == this) gameObject_->scene().StopRoutine(handle.run_);
}

void Behaviour::StopAllRoutines() { gameObject_->scene().StopRoutinesOf(*this); }

}  // namespace engine
