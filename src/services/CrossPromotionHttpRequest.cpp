/*
 * Carries one web request from sending to answer. Get and Post only build the request and hand it
 * to the shared coroutine Run, which does the waiting and picks the callback. Get asks Run not to
 * log, so a failed GET shows up only through its error callback, while a failed POST is logged as
 * well.
 */
#include "services/CrossPromotionHttpRequest.h"

#include <memory>

#include "platform/net/WebRequest.h"
#include "platform/core/Log.h"

namespace {

// Parameters are taken by value because the coroutine lives on after the call that made it; the
// shared pointer keeps the request alive across the waits.
engine::Routine Run(std::shared_ptr<engine::WebRequest> request, bool logFailure,
                    CrossPromotionHttpRequest::Callback success, CrossPromotionHttpRequest::Callback error,
                    CrossPromotionHttpRequest::Limits limits) {
    request->SetRequestHeader("Content-Type", "application/json");
    request->timeoutSeconds = limits.timeoutSeconds;
    request->maxBytes = limits.maxBytes;
    request->Send();
    // Polled here once a frame. (A WaitUntil whose lambda holds the request would be simpler, but
    // GCC 12 destroys such a temporary twice inside a co_await expression.)
    while (!request->Poll()) co_await engine::NextFrame();
    if (request->result() != engine::WebRequest::Result::Success) {
        if (logFailure) engine::Log::Warning("CrossPromotion: report failed: " + request->error());
        if (error) error(request->error());
        co_return;
    }
    if (success) success(request->text());
}

}  // namespace

engine::Routine CrossPromotionHttpRequest::Get(std::string url, Callback success, Callback error, Limits limits) {
    return Run(engine::WebRequest::Get(url), false, std::move(success), std::move(error), limits);
}

engine::Routine CrossPromotionHttpRequest::Post(std::string url, std::string body, Callback success, Callback error,
                                                Limits limits) {
    return Run(engine::WebRequest::Post(url, std::move(body)), true, std::move(success), std::move(error), limits);
}
