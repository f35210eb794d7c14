/*
 * Filters an address by scheme, records it in the current SdkContext and hands it to the installed
 * opener.
 */
#include "platform/sdk/SystemBrowser.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/sdk/SdkContext.h"

namespace engine {

bool SystemBrowser::IsAllowed(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    // The scheme is compared in lower case, so "MARKET:x" passes as "market". The unsigned char
    // parameter matters: std::tolower is undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    if (url.size() == colon + 1) return false;
    // Bytes from 0x80 up pass, so UTF-8 text is accepted; a line break is not, which keeps the log
    // entry on one line.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool SystemBrowser::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("browser: refused to open an address that is not http, https or market");
        return false;
    }
    SdkContext& sdk = SdkContext::Current();
    // Stored before the opener runs, so lastOpened() also holds an address the opener then fails
    // on.
    sdk.browserLastOpened = url;
    Log::Info("browser: opening " + url);
    if (!sdk.browserOpener) return true;
    if (!sdk.browserOpener(url)) {
        Log::Warning("browser: the system could not open " + url);
        return false;
    }
    return true;
}

void SystemBrowser::SetOpener(std::function<bool(const std::string&)> opener) { SdkContext::Current().browserOpener = std::move(opener); }

const std::string& SystemBrowser::lastOpened() { return SdkContext::Current().browserLastOpened; }

}  // namespace engine
