#pragma once
// LayerContext<C>: how an engine layer finds its state. Each layer keeps everything it would
// otherwise hold in statics in one context object (CoreContext, SceneContext, AnimContext, …). An
// Engine creates one context of every layer, makes them current together (Engine::MakeCurrent,
// also done by its constructor and at the start of each frame) and destroys them together, so
// two engines in one process share nothing. The layer's static facades (Time, Random, Resources,
// Tween, Settings, …) read Current().
//
// With no engine current, Current() answers the layer's fallback: one context per process, made on
// first use. It lets the log, the settings store and plain helpers work before an engine exists
// and after the last one is gone; an engine never reads it. A layer whose objects may be released
// by other statics at exit (a web request or an SDK stand-in held in a test's static) asks for a
// fallback that is never destroyed (`kFallbackOutlivesStatics`), so they never reach a dead one.
//
//   struct AnimContext : LayerContext<AnimContext> { std::vector<…> running; };
//   AnimContext::Current().running.push_back(node);

namespace engine {

template <class C, bool kFallbackOutlivesStatics = false>
class LayerContext {
public:
    /// The current engine's context of this layer, or the process's fallback when none is current.
    static C& Current() { return current_ ? *current_ : Fallback(); }
    /// Makes `context` current (nullptr: the fallback). The Engine calls this for every layer at once.
    static void SetCurrent(C* context) { current_ = context; }
    /// The context made current by an engine, or nullptr while the fallback serves.
    static C* current() { return current_; }

private:
    static C& Fallback() {
        if constexpr (kFallbackOutlivesStatics) {
            static C* fallback = new C;   // never destroyed, on purpose (see above)
            return *fallback;
        } else {
            static C fallback;
            return fallback;
        }
    }
    static inline C* current_ = nullptr;
};

}  // namespace engine
