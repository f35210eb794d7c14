#pragma once
// WallClock: where the game reads the local date and time of day — the daily gift's six hours, the
// rating prompt's wait and the time stamps of app events. Game time (Time::time) is the wrong
// clock for those: it stops with the app and restarts at every launch.
//
// The machine's clock is read unless another clock is installed; tests and tools install their own
// (a fixed or stepped calendar) through the same door the game reads, so no code asks which clock
// it has.
//
//   engine::DateTime now = engine::WallClock::Current().Now();
//   engine::WallClock::Install(std::make_shared<MyClock>());   // nullptr: the machine's clock again

#include <memory>

#include "platform/sdk/DateTime.h"

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;

    /// The local date and time now, to the second.
    virtual DateTime Now() const = 0;

    /// The clock the game reads: the installed one, else the machine's local clock.
    static const WallClock& Current();
    /// Makes `clock` the one Current() answers with (shared: it lives while installed); nullptr
    /// puts the machine's clock back.
    static void Install(std::shared_ptr<const WallClock> clock);
};

}  // namespace engine
