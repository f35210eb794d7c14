/*
 * Gives access to the ad network held in the SdkContext and queues advert destruction until
 * DestroyReleased runs it.
 */
#include "platform/sdk/AdNetwork.h"

#include "platform/sdk/DemoAdNetwork.h"
#include "platform/sdk/SdkContext.h"

namespace engine {

AdNetwork& AdNetwork::Current() {
    auto& network = SdkContext::Current().adNetwork;
    if (!network) network = std::make_shared<DemoAdNetwork>();
    return *network;
}

bool AdNetwork::CoversScreen() {
    const auto& network = SdkContext::Current().adNetwork;
    // Reads the slot directly, since Current() would create a demo network just to answer this.
    return network && network->IsCoveringScreen();
}

void AdNetwork::DestroyReleased() {
    auto& released = SdkContext::Current().releasedAdverts;
    // An advert's destructor may drop another advert's last handle: run until none is left.
    while (!released.empty()) {
        // Moved to a local list so that callbacks can queue more without disturbing the loop.
        auto now = std::move(released);
        released.clear();
        for (auto& destroy : now) destroy();
    }
}

void AdNetwork::DestroyAtEndOfFrame(std::function<void()> destroy) {
    SdkContext::Current().releasedAdverts.push_back(std::move(destroy));
}

void AdNetwork::Install(std::shared_ptr<AdNetwork> network) { SdkContext::Current().adNetwork = std::move(network); }

}  // namespace engine
