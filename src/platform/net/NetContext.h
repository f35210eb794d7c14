#pragma once
// NetContext: every piece of mutable state of the net layer — libcurl's multi handle that all web
// requests of one engine share (connections and TLS sessions are reused between requests), the
// requests running on it, and the connectivity probe's address. One Engine owns one; the static
// facades (WebRequest, NetworkProbe) read the current one.

#include <string>
#include <unordered_set>

namespace engine {

class WebRequest;

class NetContext {
public:
    NetContext();
    /// Ends every request still running on it (each reads as a ConnectionError).
    ~NetContext();
    NetContext(const NetContext&) = delete;
    NetContext& operator=(const NetContext&) = delete;

    /// The context of the engine that is current, or the process's own fallback when no engine
    /// exists (tools and tests that use a facade without an engine).
    static NetContext& Current();
    /// Makes `context` current (nullptr: the fallback). The Engine calls this; nothing else should.
    static void SetCurrent(NetContext* context);

    void* multi = nullptr;                      ///< libcurl's CURLM*; nullptr when it could not start
    std::unordered_set<WebRequest*> running;    ///< sent and not yet ended
    long long transferSteps = 0;                ///< times WebRequest::AdvanceAll moved the transfers on
    std::string probeAddress;                   ///< NetworkProbe::SetAddress
};

}  // namespace engine
