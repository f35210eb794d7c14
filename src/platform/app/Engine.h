#pragma once
// Engine: one running game — the scene, the clocks, the input source, the physics world and the
// renderer — and the frame loop that drives them.
//
// The engine owns one context of every layer (core, scene, anim, text, physics, audio, video,
// store, render, ui; see core/LayerContext.h): everything the layers' statics read — clocks,
// random numbers, log, data folder, resources, input, tweens, settings, sounds, the main camera —
// is this engine's, made with it and gone with it. Constructing an engine makes it current, and
// each Frame makes it current again, so engines side by side in one process do not see each
// other; call MakeCurrent before touching one engine's statics while another was last current.
//
// One frame, in order (Frame(dt)):
//   current        this engine's contexts become the ones the static facades read (MakeCurrent)
//   clocks         game time advances by the frame time (none while an advert covers the screen:
//                  AdNetwork::CoversScreen — the game beneath stands still, real time goes on)
//   audio          playing sources advance by the real frame time × pitch (AudioSource.h)
//   input          the InputSource fills this frame's pointer, keys and text
//   services       by the unscaled frame time: SDK timers and answers (ServiceTicks), one step of
//                  every web transfer (WebRequest::AdvanceAll), video decoding (VideoPlayer), the
//                  Android bridge's mailbox — so their events reach the game at one known point,
//                  before any behaviour of the frame runs, whatever the scene holds; while an
//                  advert covers the screen it takes the back key here and the game gets no keys
//   start          behaviours created or enabled since the last pass start
//   fixed steps    while the fixed clock lags game time (at most maxFixedStepsPerFrame):
//                    start, FixedUpdate, physics step, trigger stay/leave, FixedStep routines
//   update         Update
//   routines       those waiting seconds, a frame or a condition that are due
//   tweens         every Tween steps by the frame time (platform/anim/Tween.h)
//   late update    LateUpdate
//   draw           the renderer draws the scene (nothing headless)
//   end of frame   EndOfFrame routines
//   flush          adverts dropped this frame destroyed (AdNetwork.h), then destroyed objects
//                  released; a requested scene load carried out
//
// The inputs of the fixed-step loop: the frame time (capped at Time::maximumDeltaTime, scaled by
// the time scale) advances game time; the fixed clock follows it in 0.02 s steps. A backlog beyond
// the per-frame cap is dropped rather than carried, so a long stall does not cause a burst.
// Stepping with the same fixed frame time, input and seed gives the same result.

#include <memory>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"

namespace engine {

class Renderer;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;

    /// The current engine (the last one made current and still alive), or nullptr.
    static Engine* Current();
    /// Makes this engine's layer contexts the ones every static reads (done by the constructor and
    /// at the start of each Frame).
    void MakeCurrent();
    /// Destroys the scene now, without callbacks, while the contexts stay (the app does this before
    /// its sound device and renderers go). Only the destructor may follow.
    void DestroyScene();

    Scene& scene() { return *scene_; }
    /// The source asked for input at each frame (not owned; nullptr: no input).
    void SetInputSource(InputSource* source) { input_ = source; }
    void SetPhysics(std::unique_ptr<PhysicsWorld> world);
    PhysicsWorld& physics() { return *physics_; }
    /// The renderer that draws at the end of each frame (not owned; nullptr: draw nothing).
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

    /// Runs one frame that took `realSeconds` (see the order above).
    void Frame(float realSeconds);
    /// Runs `count` frames of `dt` seconds each.
    void Run(int count, float dt);

    /// Set by input (window closed) or by game code; the main loop ends after the frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    struct Contexts;
    std::unique_ptr<Contexts> contexts_;   // first: made before and gone after everything below
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsWorld> physics_;
    InputSource* input_ = nullptr;
    Renderer* renderer_ = nullptr;
    bool quitRequested_ = false;
};

}  // namespace engine
