#include "platform/sdk/WallClock.h"

#include <ctime>

#include "platform/sdk/SdkContext.h"

namespace engine {

namespace {

// The machine's local time: the calendar the player sees on the phone, daylight saving included.
class MachineClock final : public WallClock {
public:
    DateTime Now() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (!localtime_r(&now, &local)) return DateTime{};
        return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
    }
};

}  // namespace

const WallClock& WallClock::Current() {
    static const MachineClock machine;
    const auto& installed = SdkContext::Current().wallClock;
    return installed ? *installed : machine;
}

void WallClock::Install(std::shared_ptr<const WallClock> clock) { SdkContext::Current().wallClock = std::move(clock); }

}  // namespace engine
