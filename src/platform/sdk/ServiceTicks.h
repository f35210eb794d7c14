#pragma once
// ServiceTicks: the main-loop door of the SDK stand-ins. A phone SDK answers on threads of its own
// and the game hands its answers to the main loop; the desktop stand-ins have no threads at all —
// their "network delays" are timers stepped here, once a frame, in the Engine's services phase
// (after input, before any behaviour starts or updates). So every SDK event reaches game code
// inside a frame, at the same point of it, whatever objects the scene holds.
//
//   int id = engine::ServiceTicks::Add([](float seconds) { ... });   // seconds: this frame, unscaled
//   engine::ServiceTicks::Remove(id);
//
// Ticks belong to the current engine (SdkContext): an engine that ends takes its ticks along, and
// a stand-in should add and remove its tick under the same engine.

#include <functional>

namespace engine {

class ServiceTicks {
public:
    ServiceTicks() = delete;

    using Tick = std::function<void(float seconds)>;

    /// Calls `tick` once a frame with the frame's unscaled seconds (the game's time scale does not
    /// slow a network) until Remove, from the next services phase on. Returns the id Remove takes.
    static int Add(Tick tick);
    /// Stops calling the tick `id` (unknown ids are fine; safe from inside a tick).
    static void Remove(int id);
    /// Runs every tick once, in the order added (the Engine's services phase). A tick added while
    /// they run waits for the next call.
    static void Step(float seconds);
};

}  // namespace engine
