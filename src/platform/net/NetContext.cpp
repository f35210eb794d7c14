#include "platform/net/NetContext.h"

#include <curl/curl.h>

#include <vector>

#include "platform/net/WebRequest.h"

namespace engine {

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

}  // namespace engine
