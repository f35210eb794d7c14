#pragma once
// UpdateAnalyticsViewModel: the body of the impression and click reports, written as JSON with its
// members in this order.

#include <string>

struct UpdateAnalyticsViewModel {
    std::string sourceAppId;        ///< this game's identifier in the service
    std::string crossPromotionId;   ///< the id of the promotion shown or tapped
    std::string device = "android";

    /// The pretty-printed JSON text (line breaks, four-space indents), members in declaration order.
    std::string ToJson() const;
};
