/*
 * Builds the addresses and bodies for the list, impression and click calls and passes them to
 * CrossPromotionHttpRequest, whose routine goes back to the caller to run. The identifier and key
 * go through Escape on their way into an address, while baseAddress is joined on unchanged. The
 * two reports share ReportBody and differ only in their address.
 */
#include "services/CrossPromotionHttpService.h"

#include "services/UpdateAnalyticsViewModel.h"

// Works byte by byte, so "+" becomes "%2B" and a two-byte UTF-8 letter such as é becomes "%C3%A9".
// Pass raw text only: "%" turns into "%25", so text escaped already would be escaped twice.
std::string CrossPromotionHttpService::Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three characters for each byte, so the appends below never have to
    // reallocate.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative, and the shift below would give a
        // negative index into kHex.
        const unsigned char b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' ||
            b == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

std::string CrossPromotionHttpService::ListAddress(const std::string& appId, const std::string& accessKey) const {
    return baseAddress + "/v1/Crosspromotion/app/" + Escape(appId) + "?accessKey=" + Escape(accessKey);
}

std::string CrossPromotionHttpService::ImpressionAddress(const std::string& accessKey) const {
    return baseAddress + "/v1/Crosspromotion/impression?accessKey=" + Escape(accessKey);
}

std::string CrossPromotionHttpService::ClickAddress(const std::string& accessKey) const {
    return baseAddress + "/v1/Crosspromotion/click?accessKey=" + Escape(accessKey);
}

std::string CrossPromotionHttpService::ReportBody(const std::string& sourceAppId, const std::string& crosspromotionId) {
    UpdateAnalyticsViewModel report;
    report.sourceAppId = sourceAppId;
    report.crossPromotionId = crosspromotionId;
    return report.ToJson();
}

engine::Routine CrossPromotionHttpService::GetCrossPromotionList(std::string appId, std::string accessKey,
                                                                 std::function<void(const std::string&)> onSuccess,
                                                                 std::function<void(const std::string&)> onError) const {
    // Everything the request needs is copied before the first wait.
    return CrossPromotionHttpRequest::Get(ListAddress(appId, accessKey), std::move(onSuccess), std::move(onError), limits);
}

// Both callbacks are null, which the request routine allows because it tests each before calling
// it.
engine::Routine CrossPromotionHttpService::UpdateImpression(std::string sourceAppId, std::string crosspromotionId,
                                                            std::string accessKey) const {
    return CrossPromotionHttpRequest::Post(ImpressionAddress(accessKey), ReportBody(sourceAppId, crosspromotionId), nullptr,
                                           nullptr, limits);
}

engine::Routine CrossPromotionHttpService::UpdateClick(std::string sourceAppId, std::string crosspromotionId,
                                                       std::string accessKey) const {
    return CrossPromotionHttpRequest::Post(ClickAddress(accessKey), ReportBody(sourceAppId, crosspromotionId), nullptr,
                                           nullptr, limits);
}
