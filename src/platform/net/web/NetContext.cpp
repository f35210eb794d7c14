// The browser's NetContext: the page runs the transfers, so there is no client to start or stop;
// what the context holds is the requests still running, which end with it.
#include "platform/net/NetContext.h"

#include <vector>

#include "platform/net/WebRequest.h"

namespace engine {

NetContext::NetContext() = default;

NetContext::~NetContext() {
    const std::vector<WebRequest*> left(running.begin(), running.end());
    for (WebRequest* request : left) request->Abandon();
}

}  // namespace engine
