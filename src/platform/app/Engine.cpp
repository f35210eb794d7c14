#include "platform/app/Engine.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/Renderer.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/Settings.h"
#include "platform/anim/Tween.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : physics_(std::make_unique<NullPhysicsWorld>()) {
    Time::state() = Time::State{};
    Input::frame() = InputFrame{};
    Tween::KillAll();   // tweens of an earlier engine must not write into this one's objects
    g_engine = this;
    Physics::SetWorld(physics_.get());
    scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
    scene_.reset();
    if (g_engine == this) {
        g_engine = nullptr;
        Physics::SetWorld(nullptr);
    }
}

Engine* Engine::Current() { return g_engine; }

void Engine::SetPhysics(std::unique_ptr<PhysicsWorld> world) {
    physics_ = world ? std::move(world) : std::make_unique<NullPhysicsWorld>();
    if (g_engine == this) Physics::SetWorld(physics_.get());
}

void Engine::Frame(float realSeconds) {
    Time::State& t = Time::state();
    ++t.frameCount;
    t.unscaledDeltaTime = realSeconds < 0 ? 0 : (realSeconds > Time::maximumDeltaTime ? Time::maximumDeltaTime : realSeconds);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;

    // audio: sources played last frame have played this frame's real time since
    AudioSource::StepAll(t.unscaledDeltaTime);

    // input
    InputFrame& in = Input::frame();
    in.pointerDown = in.pointerUp = false;
    in.keysDown.clear();
    in.text.clear();
    if (input_) input_->Poll(in);
    if (in.quitRequested) quitRequested_ = true;
    Settings::RetryPending();   // writes waiting for another process's lock on the store; never blocks

    Scene& s = *scene_;
    s.RunStarts();

    // fixed steps: the fixed clock catches up with game time
    const double step = t.fixedDeltaTime;
    int steps = 0;
    while (t.fixedTime + step <= t.time + 1e-9 && steps < Time::maxFixedStepsPerFrame) {
        t.fixedTime += step;
        t.inFixedStep = true;
        s.RunStarts();
        s.RunFixedUpdate();
        physics_->Step(s, t.fixedDeltaTime);
        physics_->DeliverTriggers(s);
        s.RunRoutines(RoutineWait::FixedStep);
        t.inFixedStep = false;
        ++steps;
    }
    if (t.fixedTime + step <= t.time) t.fixedTime = t.time;   // drop a backlog beyond the cap

    s.RunStarts();
    s.RunUpdate();
    s.RunRoutines(RoutineWait::NextFrame);
    Tween::StepAll(t.deltaTime);
    s.RunLateUpdate();
    if (renderer_) renderer_->Render(s);
    s.RunRoutines(RoutineWait::EndOfFrame);
    s.Flush();
}

void Engine::Run(int count, float dt) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(dt);
}

}  // namespace engine
