#include "services/UpdateAnalyticsViewModel.h"

#include <nlohmann/json.hpp>

std::string UpdateAnalyticsViewModel::ToJson() const {
    nlohmann::ordered_json j;   // ordered: the members go out in declaration order
    j["sourceAppId"] = sourceAppId;
    j["crossPromotionId"] = crossPromotionId;
    j["device"] = device;
    // Texts from outside may hold any bytes; invalid UTF-8 is replaced rather than thrown on.
    return j.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
