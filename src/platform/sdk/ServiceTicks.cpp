#include "platform/sdk/ServiceTicks.h"

#include <atomic>
#include <memory>
#include <vector>

#include "platform/sdk/SdkContext.h"

namespace engine {

namespace {
// Ids are unique in the process, not per engine: a stand-in that outlives its engine and removes
// its tick under the next one must not take out a tick of that engine's with the same number.
std::atomic<int> g_lastId{0};
}  // namespace

int ServiceTicks::Add(Tick tick) {
    auto& ticks = SdkContext::Current().ticks;
    std::erase_if(ticks, [](const auto& t) { return t->removed; });
    const int id = ++g_lastId;
    ticks.push_back(std::make_shared<SdkContext::Tick>(SdkContext::Tick{id, std::move(tick)}));
    return id;
}

void ServiceTicks::Remove(int id) {
    for (auto& t : SdkContext::Current().ticks) {
        if (t->id == id) t->removed = true;
    }
}

void ServiceTicks::Step(float seconds) {
    // Over a copy: a tick may add or remove ticks (a load that finishes starts the next one).
    // The copy keeps its room from frame to frame, and is emptied after so it holds no tick alive.
    auto& snapshot = SdkContext::Current().stepping;
    snapshot.assign(SdkContext::Current().ticks.begin(), SdkContext::Current().ticks.end());
    for (const auto& t : snapshot) {
        if (!t->removed) t->step(seconds);
    }
    snapshot.clear();
    std::erase_if(SdkContext::Current().ticks, [](const auto& t) { return t->removed; });
}

}  // namespace engine
