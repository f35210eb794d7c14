#pragma once
// CrossPromotionHttpRequest: the two request routines of the cross-promotion client. Both send the
// header "Content-Type: application/json", wait frame by frame for the request to end, then call
// exactly one of their callbacks: `error` with one line when the request failed (no answer, an
// answer too large or too late, or an HTTP status of 400 or more), otherwise `success` with the
// answer's body. Either callback may be empty. The address is never logged: it carries the key.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/scene/Routine.h"

class CrossPromotionHttpRequest {
public:
    CrossPromotionHttpRequest() = delete;

    using Callback = std::function<void(const std::string&)>;

    /// Bounds of one request (see engine::WebRequest for what happens past them).
    struct Limits {
        float timeoutSeconds = 30;          ///< whole request, real seconds
        size_t maxBytes = 256 * 1024;       ///< largest answer accepted
    };

    /// GET `url`; on the end, `success`(body) or `error`(why).
    static engine::Routine Get(std::string url, Callback success, Callback error, Limits limits);
    /// POST `body` (UTF-8 bytes) to `url`; a failure is also written to the log.
    static engine::Routine Post(std::string url, std::string body, Callback success, Callback error, Limits limits);
};
