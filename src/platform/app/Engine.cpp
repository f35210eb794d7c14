#include "platform/app/Engine.h"

#include "platform/anim/AnimContext.h"
#include "platform/anim/Tween.h"
#include "platform/app/AppHost.h"
#include "platform/audio/AudioContext.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CoreContext.h"
#include "platform/core/Log.h"
#include "platform/core/PerRun.h"
#include "platform/core/Time.h"
#include "platform/net/NetContext.h"
#include "platform/net/WebRequest.h"
#include "platform/physics/PhysicsContext.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneContext.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/SdkContext.h"
#include "platform/sdk/ServiceTicks.h"
#include "platform/store/Settings.h"
#include "platform/store/StoreContext.h"
#include "platform/text/TextContext.h"
#include "platform/ui/UiContext.h"
#include "platform/video/VideoContext.h"
#include "platform/video/VideoPlayer.h"

namespace engine {

// Every layer's state, in stack order: made bottom up, destroyed top down (the store's file
// closes while the log still takes its lines; the SDK stand-ins go before the transfers they use).
struct Engine::Contexts {
    CoreContext core;
    SceneContext scene;
    AnimContext anim;
    TextContext text;
    PhysicsContext physics;
    AudioContext audio;
    VideoContext video;
    StoreContext store;
    NetContext net;
    RenderContext render;
    UiContext ui;
    SdkContext sdk;

    /// Makes `c` current in every layer; nullptr: every layer's fallback.
    static void SetCurrent(Contexts* c) {
        CoreContext::SetCurrent(c ? &c->core : nullptr);
        SceneContext::SetCurrent(c ? &c->scene : nullptr);
        AnimContext::SetCurrent(c ? &c->anim : nullptr);
        TextContext::SetCurrent(c ? &c->text : nullptr);
        PhysicsContext::SetCurrent(c ? &c->physics : nullptr);
        AudioContext::SetCurrent(c ? &c->audio : nullptr);
        VideoContext::SetCurrent(c ? &c->video : nullptr);
        StoreContext::SetCurrent(c ? &c->store : nullptr);
        NetContext::SetCurrent(c ? &c->net : nullptr);
        RenderContext::SetCurrent(c ? &c->render : nullptr);
        UiContext::SetCurrent(c ? &c->ui : nullptr);
        SdkContext::SetCurrent(c ? &c->sdk : nullptr);
    }
};

namespace {
Engine* g_engine = nullptr;   // the engine whose contexts are current
}

Engine::Engine() : contexts_(std::make_unique<Contexts>()), physics_(std::make_unique<NullPhysicsWorld>()) {
    contexts_->physics.world = physics_.get();
    MakeCurrent();
    PerRunRegistry::ResetAll();   // a new engine is a new run: the game's per-run statics start fresh
    scene_ = std::make_unique<Scene>();   // registers itself as the scene context's scene
}

Engine::~Engine() {
    // Torn down as the current engine, so that its objects leave their own engine's lists; the
    // engine that was current before comes back afterwards (or the fallbacks, when it was this one).
    Engine* const previous = g_engine == this ? nullptr : g_engine;
    MakeCurrent();
    DestroyScene();
    contexts_->physics.world = nullptr;
    physics_.reset();
    contexts_.reset();
    g_engine = nullptr;
    Contexts::SetCurrent(nullptr);
    if (previous) previous->MakeCurrent();
}

Engine* Engine::Current() { return g_engine; }

void Engine::MakeCurrent() {
    g_engine = this;
    Contexts::SetCurrent(contexts_.get());
}

void Engine::DestroyScene() {
    if (!scene_) return;
    Engine* const previous = g_engine;
    MakeCurrent();
    scene_.reset();
    if (previous && previous != this) previous->MakeCurrent();
}

void Engine::SetPhysics(std::unique_ptr<PhysicsWorld> world) {
    physics_ = world ? std::move(world) : std::make_unique<NullPhysicsWorld>();
    contexts_->physics.world = physics_.get();
}

void Engine::Frame(float realSeconds) {
    MakeCurrent();
    Time::State& t = Time::state();
    ++t.frameCount;
    t.unscaledDeltaTime = realSeconds < 0 ? 0 : (realSeconds > Time::maximumDeltaTime ? Time::maximumDeltaTime : realSeconds);
    // While an advert covers the screen the game beneath stands still, as a phone's game does
    // under an advert's own activity: no game time passes (real time does: sound, the services,
    // the advert's own countdown), and the game gets no keys. A host holding the game (a hidden
    // browser tab, its TAP TO CONTINUE card) stops it the same way.
    const bool covered = AdNetwork::CoversScreen() || AppHost::GameHeld();
    t.deltaTime = covered ? 0 : t.unscaledDeltaTime * t.timeScale;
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

    // services: what the machine and the SDKs answered since the last frame, in one place
    Scene& s = *scene_;
    Settings::NextFrame(t.unscaledTime);   // another process's changes seen from here on; writes waiting for its lock retried, never blocking
    ServiceTicks::Step(t.unscaledDeltaTime);
    WebRequest::AdvanceAll();
    VideoPlayer::DecodeAll(s);
    AndroidBridge::DeliverMessages();
    if (covered || AdNetwork::CoversScreen()) {
        in.keysDown.clear();   // the advert has taken the back key in its own answer above
        in.text.clear();
    }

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
    AdNetwork::DestroyReleased();
    s.Flush();
}

void Engine::Run(int count, float dt) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(dt);
}

}  // namespace engine
