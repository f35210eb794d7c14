/*
 * Drives web requests through libcurl without blocking. Start sets up an easy handle and joins it
 * to the current NetContext's multi handle; AdvanceAll then moves all joined transfers on together
 * and turns the finished ones into results. While it does so, libcurl hands body bytes to OnData.
 * The context's running set ties these together: Start enters a request, Release takes it out, and
 * AdvanceAll ends only requests found there.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/net/NetContext.h"

namespace engine {

struct WebRequest::Local {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Set only once curl_multi_add_handle has succeeded, so Release never removes a handle that
    // was not joined.
    bool inMulti = false;
    NetContext* context = nullptr;   // the engine's transfers it runs on, from Send until it ends

    // The size is checked before appending, so body_ never exceeds maxBytes: with a limit of 1000
    // and 900 bytes held, a chunk of 200 is refused whole and the 900 stay.
    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        const size_t n = size * count;
        if (request->body_.size() + n > request->maxBytes) {
            request->tooLarge_ = true;
            return 0;   // curl aborts the transfer with a write error
        }
        request->body_.append(data, n);
        return n;
    }

    // The handle leaves the multi handle before it is cleaned up, as libcurl requires, and the
    // header list goes last because libcurl uses it without copying. Every field is reset, so a
    // second call, such as the destructor's, does nothing.
    void Release() {
        if (easy) {
            if (inMulti && context) curl_multi_remove_handle(context->multi, easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        inMulti = false;
        if (context) context->running.erase(owner);
        context = nullptr;
        if (headerList) curl_slist_free_all(headerList);
        headerList = nullptr;
    }
    ~Local() { Release(); }

    WebRequest* owner = nullptr;
};

}  // namespace engine

#include "platform/net/WebRequestShared.inc"

namespace engine {

void WebRequest::Start() {
    NetContext& net = NetContext::Current();
    CURL* easy = curl_easy_init();
    if (!net.multi || !easy) {
        if (easy) curl_easy_cleanup(easy);
        Finish(Result::ConnectionError, "the HTTP client could not be started");
        return;
    }
    // From here Release frees the handle, also when a later step fails.
    local_->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // AdvanceAll reads this pointer back to find the request a finished handle belongs to.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, local_->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kConnectTimeoutSeconds * 1000));
    // libcurl takes 0 as no time limit, so zero or negative seconds become 1 ms; the default 30
    // becomes 30000.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.001f, timeoutSeconds) * 1000));
    // Refused up front when the server announces the size; cut off in OnData otherwise.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Local::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (method_ == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // With the size given, a body containing zero bytes is sent whole instead of ending at the
        // first.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, requestBody_.data());   // requestBody_ outlives the transfer
        local_->headerList = curl_slist_append(local_->headerList, "Expect:");   // no 100-continue round trip
    }
    for (const auto& [name, value] : headers_) {
        const std::string line = name + ": " + value;
        local_->headerList = curl_slist_append(local_->headerList, line.c_str());
    }
    if (local_->headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, local_->headerList);
    if (curl_multi_add_handle(net.multi, easy) != CURLM_OK) {
        Finish(Result::ConnectionError, "the HTTP client refused the request");
        return;
    }
    local_->inMulti = true;
    local_->context = &net;
    net.running.insert(this);
}

void WebRequest::AdvanceAll() {
    NetContext& net = NetContext::Current();
    if (net.running.empty()) return;   // an idle frame asks libcurl nothing
    ++net.transferSteps;
    int stillRunning = 0;
    curl_multi_perform(net.multi, &stillRunning);
    int left = 0;
    // Several transfers may finish in one step, so the queue is read until it is empty.
    while (CURLMsg* msg = curl_multi_info_read(net.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
        // The pointer is looked up in the running set before it is dereferenced.
        if (!request || !net.running.count(request)) continue;
        const CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        request->responseCode_ = status;
        // A failed transfer outranks its status: a 404 whose body passes maxBytes is a
        // ConnectionError, with responseCode() still 404.
        if (code != CURLE_OK) {
            std::string why;
            // OnData's refusal reaches here as a plain write error, so the flag tells it apart;
            // the other code means the announced size was too large.
            if (request->tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
                why = "answer larger than " + std::to_string(request->maxBytes) + " bytes";
            } else {
                // libcurl may leave the buffer empty; the code's general text then stands in.
                why = request->local_->errorBuffer[0] ? request->local_->errorBuffer : curl_easy_strerror(code);
            }
            request->Finish(Result::ConnectionError, why);
        } else if (status >= 400) {
            request->Finish(Result::ProtocolError, "HTTP " + std::to_string(status));
        } else {
            request->Finish(Result::Success, {});
        }
    }
}

}  // namespace engine
