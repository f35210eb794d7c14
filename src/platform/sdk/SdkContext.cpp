#include "platform/sdk/SdkContext.h"

#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/AppEvents.h"
#include "platform/sdk/WallClock.h"

namespace engine {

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

}  // namespace engine
