#include "platform/sdk/SystemBrowser.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace engine {

namespace {

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

std::string& LastOpened() {
    static std::string last;
    return last;
}

}  // namespace

bool SystemBrowser::IsAllowed(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    if (url.size() == colon + 1) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool SystemBrowser::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("browser: refused to open an address that is not http, https or market");
        return false;
    }
    LastOpened() = url;
    Log::Info("browser: opening " + url);
    if (!Opener()) return true;
    if (!Opener()(url)) {
        Log::Warning("browser: the system could not open " + url);
        return false;
    }
    return true;
}

void SystemBrowser::SetOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }

const std::string& SystemBrowser::lastOpened() { return LastOpened(); }

}  // namespace engine
