#include "platform/net/NetContext.h"

#include <curl/curl.h>

#include <vector>

#include "platform/net/WebRequest.h"

namespace engine {

namespace {

NetContext* g_current = nullptr;

// Never destroyed: a request kept in a static of a test or tool may end after every static here.
NetContext& Fallback() {
    static NetContext* fallback = new NetContext;
    return *fallback;
}

}  // namespace

NetContext::NetContext() {
    curl_global_init(CURL_GLOBAL_DEFAULT);   // counted by libcurl: one per context, undone below
    multi = curl_multi_init();
}

NetContext::~NetContext() {
    const std::vector<WebRequest*> left(running.begin(), running.end());
    for (WebRequest* request : left) request->Abandon();
    if (multi) curl_multi_cleanup(multi);
    curl_global_cleanup();
}

NetContext& NetContext::Current() { return g_current ? *g_current : Fallback(); }

void NetContext::SetCurrent(NetContext* context) { g_current = context; }

}  // namespace engine
