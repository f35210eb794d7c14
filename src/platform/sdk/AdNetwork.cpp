#include "platform/sdk/AdNetwork.h"

#include "platform/sdk/DemoAdNetwork.h"

namespace engine {

namespace {
std::shared_ptr<AdNetwork>& Installed() {
    static std::shared_ptr<AdNetwork> network;
    return network;
}
}  // namespace

AdNetwork& AdNetwork::Current() {
    auto& network = Installed();
    if (!network) network = std::make_shared<DemoAdNetwork>();
    return *network;
}

void AdNetwork::Install(std::shared_ptr<AdNetwork> network) { Installed() = std::move(network); }

}  // namespace engine
