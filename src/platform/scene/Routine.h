#pragma once
// Timed routines: C++20 coroutines started on a behaviour and resumed by the frame loop.
//
//   engine::Routine Blink(engine::Ref<engine::GameObject> target) {
//       target->SetActive(true);
//       co_await engine::WaitSeconds(1);      // game time; scaled by Time::timeScale
//       if (target) target->SetActive(false);
//   }
//   ...  StartRoutine(Blink(label));
//
// What a routine can wait for:
//   WaitSeconds(s)   until s seconds of game time have passed, checked once a frame after Update
//   NextFrame()      until the routine pass of the next frame
//   EndOfFrame()     until the end of this frame (after drawing)
//   FixedStep()      until after the next fixed step (physics step and trigger callbacks done)
//   WaitUntil(pred)  until pred() is true, checked once a frame after Update
//   another Routine  `co_await Other();` runs it inline and continues when it ends
//   a RoutineHandle  `co_await handle;` until that started routine has ended
// A routine stops, without running further, when its behaviour's object is deactivated or
// destroyed, or with Behaviour::StopRoutine. Take parameters by value (or as Ref): a routine outlives
// the call that created it.

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
class Scene;
struct RoutineRun;

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame, FixedStep, Condition, Done };

/// The return type of every routine function. Move-only; owns its coroutine until started.
class Routine {
public:
    struct promise_type {
        RoutineRun* run = nullptr;                 // the started top-level routine this frame belongs to
        std::coroutine_handle<> parent;            // set when awaited by another routine
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine inside another runs it inline.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    friend class Scene;
    friend struct RoutineRun;
    Handle Release() { Handle h = handle_; handle_ = {}; return h; }
    Handle handle_;
};

/// Shared between a started routine and its handles.
struct RoutineStatus {
    bool running = true;
};

/// Names a started routine; reads as not running once it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const { return status_ && status_->running; }
    explicit operator bool() const { return IsRunning(); }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}

private:
    friend class Scene;
    friend class Behaviour;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> s, RoutineRun* run) : status_(std::move(s)), run_(run) {}
    std::shared_ptr<RoutineStatus> status_;
    RoutineRun* run_ = nullptr;   // valid only while status_->running
};

// ---- waits ----
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Book-keeping of one started top-level routine, owned by the Scene.
struct RoutineRun {
    Routine::Handle root;                       // the top-level coroutine frame (destroyed with the run)
    std::coroutine_handle<> leaf;               // innermost suspended frame: what to resume
    Behaviour* owner = nullptr;
    std::shared_ptr<RoutineStatus> status = std::make_shared<RoutineStatus>();
    RoutineWait wait = RoutineWait::None;
    double wakeTime = 0;                        // game time, for Seconds
    std::function<bool()> condition;            // for Condition
    std::shared_ptr<RoutineStatus> awaited;     // for waiting on another routine (Condition with this)
    long long stampFrame = 0;                   // frame in which it last suspended
    long long stampPass = 0;                    // routine pass counter when it last suspended
    bool failed = false;
    Scene* scene = nullptr;
    void Suspend(std::coroutine_handle<> at, RoutineWait kind);
};

}  // namespace engine
