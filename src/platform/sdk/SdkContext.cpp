#include "platform/sdk/SdkContext.h"

#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/AppEvents.h"
#include "platform/sdk/WallClock.h"

namespace engine {

namespace {

SdkContext* g_current = nullptr;

// Never destroyed: stand-ins held in statics of tests and tools take their ticks out of the
// current context as they go, which may be after every static here is gone.
SdkContext& Fallback() {
    static SdkContext* fallback = new SdkContext;
    return *fallback;
}

}  // namespace

SdkContext::SdkContext() = default;

SdkContext::~SdkContext() {
    // The adverts and services go first, while the tick list and the mailbox they take themselves
    // out of are still whole; their destructors reach this context through Current().
    auto releases = std::move(releasedAdverts);
    for (auto& release : releases) release();
    adNetwork.reset();
    appEvents.reset();
    gameServices.reset();
    androidBridge.reset();
    wallClock.reset();
}

SdkContext& SdkContext::Current() { return g_current ? *g_current : Fallback(); }

void SdkContext::SetCurrent(SdkContext* context) { g_current = context; }

}  // namespace engine
