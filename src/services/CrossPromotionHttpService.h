#pragma once
// CrossPromotionHttpService: the client of the cross-promotion web service — the promotion list,
// and the impression and click reports. Each call is a routine to start on the host behaviour (the
// CrossPromotion object), so a request ends with its host. Nothing is retried or cached here.
//
//   GET  {base}/v1/Crosspromotion/app/{appId}?accessKey={key}           → a JSON array of promotions
//   POST {base}/v1/Crosspromotion/impression?accessKey={key}            body: UpdateAnalyticsViewModel
//   POST {base}/v1/Crosspromotion/click?accessKey={key}                 body: UpdateAnalyticsViewModel
//
// The identifier and the key are percent-encoded into the address (everything but letters, digits
// and "-._~"): a Base64 key holds '+', '/' and '=', and a '+' left as it is arrives as a space.
// Their form (a GUID, Base64) is also checked where they are read (config/BuildConfig). Report
// answers are ignored; a failed report is logged and changes nothing.

#include <functional>
#include <string>

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/Routine.h"
#include "services/CrossPromotionHttpRequest.h"

class CrossPromotionHttpService {
public:
    /// The behaviour the client's routines run on (the last one given to a constructor).
    static inline engine::PerRun<engine::Ref<engine::Behaviour>> host;

    /// Remembers `hostBehaviour` as the host of every request routine.
    explicit CrossPromotionHttpService(engine::Behaviour& hostBehaviour) { host = &hostBehaviour; }
    CrossPromotionHttpService() = default;

    std::string baseAddress;                      ///< the service's address, without a trailing slash
    CrossPromotionHttpRequest::Limits limits;     ///< of the list request and the reports

    /// GETs the list; `onSuccess`(body) or `onError`(why) when it ends (either may be empty).
    engine::Routine GetCrossPromotionList(std::string appId, std::string accessKey,
                                          std::function<void(const std::string&)> onSuccess,
                                          std::function<void(const std::string&)> onError) const;
    /// POSTs an impression report of the promotion `crosspromotionId`.
    engine::Routine UpdateImpression(std::string sourceAppId, std::string crosspromotionId, std::string accessKey) const;
    /// POSTs a click report of the promotion `crosspromotionId`.
    engine::Routine UpdateClick(std::string sourceAppId, std::string crosspromotionId, std::string accessKey) const;

    // ---- the request forms ----
    /// `text` percent-encoded for an address: every byte but A–Z, a–z, 0–9 and "-._~" as %XX.
    static std::string Escape(const std::string& text);
    std::string ListAddress(const std::string& appId, const std::string& accessKey) const;
    std::string ImpressionAddress(const std::string& accessKey) const;
    std::string ClickAddress(const std::string& accessKey) const;
    /// The pretty-printed report body: sourceAppId, crossPromotionId, device "android".
    static std::string ReportBody(const std::string& sourceAppId, const std::string& crosspromotionId);
};
