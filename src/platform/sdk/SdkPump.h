#pragma once
// SdkPump: the main-loop door of the SDK stand-ins. A phone SDK answers on threads of its own and
// the game hands its answers to the main loop; the desktop stand-ins have no threads at all — their
// "network delays" are timers stepped here, once a frame, from the frame update of a hidden object
// ("SdkPump") kept across scene loads. So every SDK event reaches game code inside a frame, the
// same as a button click.
//
//   int id = engine::SdkPump::Add([](float seconds) { ... });   // seconds: this frame, unscaled
//   engine::SdkPump::Remove(id);
//
// The hidden object is made in the running scene by Add and Attach. An engine that ends takes it
// along; the next SDK call made under a new engine makes a new one (timers then resume).

#include <functional>

namespace engine {

class SdkPump {
public:
    SdkPump() = delete;

    using Tick = std::function<void(float seconds)>;

    /// Calls `tick` once a frame with the frame's unscaled seconds (the game's time scale does not
    /// slow a network) until Remove. Returns the id Remove takes.
    static int Add(Tick tick);
    /// Stops calling the tick `id` (unknown ids are fine; safe from inside a tick).
    static void Remove(int id);
    /// Makes the hidden object in the running scene if it has none (no effect when no engine runs).
    static void Attach();
};

}  // namespace engine
