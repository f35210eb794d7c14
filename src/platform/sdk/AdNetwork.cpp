#include "platform/sdk/AdNetwork.h"

#include "platform/sdk/DemoAdNetwork.h"
#include "platform/sdk/SdkContext.h"

namespace engine {

AdNetwork& AdNetwork::Current() {
    auto& network = SdkContext::Current().adNetwork;
    if (!network) network = std::make_shared<DemoAdNetwork>();
    return *network;
}

void AdNetwork::Install(std::shared_ptr<AdNetwork> network) { SdkContext::Current().adNetwork = std::move(network); }

}  // namespace engine
