// The browser's NetworkProbe: a page cannot wait for an answer without holding its one thread (and
// the frame with it), so it asks the browser whether it is online at all. A well-formed address
// and a browser that has a network count as reachable; the requests themselves still fail and say
// so when the server does not answer.
#include "platform/net/NetworkProbe.h"

#include <emscripten.h>

#include "platform/net/NetContext.h"
#include "platform/net/WebRequest.h"

namespace engine {

namespace {

// clang-format off
EM_JS(int, beamup_browser_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

}  // namespace

bool NetworkProbe::Reachable(const std::string& url, float) {
    return WebRequest::IsWellFormedAddress(url) && beamup_browser_online() != 0;
}

const std::string& NetworkProbe::address() { return NetContext::Current().probeAddress; }

void NetworkProbe::SetAddress(const std::string& url) { NetContext::Current().probeAddress = url; }

}  // namespace engine
