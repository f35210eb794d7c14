/*
 * Probes config::kConnectivityProbeUrl when the given address is empty, and blocks the caller
 * until Reachable returns.
 */
#include "services/CNetwork.h"

#include "config/GameServiceIds.h"
#include "platform/net/NetworkProbe.h"

bool CNetwork::HasInternet() {
    const std::string& given = engine::NetworkProbe::address();
    return engine::NetworkProbe::Reachable(given.empty() ? config::kConnectivityProbeUrl : given, kTimeLimitSeconds);
}
