/*
 * Suspends, resumes and ends coroutine frames on behalf of the Scene. A wait reaches the top-level
 * RoutineRun through the promise, writes down there what it waits for, and calls Suspend to record
 * the innermost frame, which the Scene's routine passes later resume. A frame that ends goes back
 * to the frame awaiting it or, at the top or after an exception, ends the run through
 * Scene::EndRun.
 */
#include "platform/scene/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/core/Time.h"

namespace engine {

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The old frame is still owned here, so it is destroyed before its handle is overwritten;
        // otherwise it would leak.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
    // Run the awaited routine inline: it shares the top-level run and hands control back to the
    // awaiting frame when it ends (see FinalAwaiter).
    auto& child = handle_.promise();
    child.run = awaiting.promise().run;
    child.parent = awaiting;
    return handle_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    RoutineRun* run = p.run;
    // A child that ended normally continues its parent at once, without waiting for a pass. After
    // an exception the parents stay suspended and the whole run ends.
    if (p.parent && run && !run->failed) return p.parent;
    if (run && run->scene) run->scene->EndRun(*run);
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("routine stopped by an exception: " + what);
    // The exception goes no further; final_suspend comes next and reads this flag.
    if (run) run->failed = true;
}

// ---- waits ----

void RoutineRun::Suspend(std::coroutine_handle<> at, RoutineWait kind) {
    leaf = at;
    wait = kind;
    stampFrame = Time::frameCount();
    stampPass = scene ? scene->routinePass_ : 0;
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineRun* run = h.promise().run;
    // The shared status stays readable after the awaited run itself has been released.
    run->awaited = status_;
    run->condition = nullptr;
    run->Suspend(h, RoutineWait::Condition);
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineRun* run = h.promise().run;
    run->wakeTime = Time::time() + seconds;
    run->Suspend(h, RoutineWait::Seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().run->Suspend(h, RoutineWait::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().run->Suspend(h, RoutineWait::EndOfFrame);
}

void FixedStep::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().run->Suspend(h, RoutineWait::FixedStep);
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineRun* run = h.promise().run;
    run->condition = condition;
    // RunRoutines looks at awaited before condition, so a leftover status would hide the
    // predicate.
    run->awaited.reset();
    run->Suspend(h, RoutineWait::Condition);
}

}  // namespace engine
