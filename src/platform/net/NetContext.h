#pragma once
// NetContext: every piece of mutable state of the net layer — libcurl's multi handle that all web
// requests of one engine share (connections and TLS sessions are reused between requests), the
// requests running on it, and the connectivity probe's address. One Engine owns one; the static
// facades (WebRequest, NetworkProbe) read the current one.

#include <string>
#include <unordered_set>

#include "platform/core/LayerContext.h"

namespace engine {

class WebRequest;

// Its fallback is never destroyed: a request kept in a static of a test or tool may end after
// every static here.
class NetContext : public LayerContext<NetContext, true> {
public:
    NetContext();
    /// Ends every request still running on it (each reads as a ConnectionError).
    ~NetContext();
    NetContext(const NetContext&) = delete;
    NetContext& operator=(const NetContext&) = delete;

    void* multi = nullptr;                      ///< libcurl's CURLM*; nullptr when it could not start
    std::unordered_set<WebRequest*> running;    ///< sent and not yet ended
    long long transferSteps = 0;                ///< times WebRequest::AdvanceAll moved the transfers on
    std::string probeAddress;                   ///< NetworkProbe::SetAddress
};

}  // namespace engine
