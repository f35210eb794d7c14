#include "platform/net/NetworkProbe.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/net/NetContext.h"

namespace engine {

namespace {

bool HasWebScheme(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return (scheme == "http" || scheme == "https") &&
           std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// The probe wants the status line, not the page: stop at the first bytes of the body.
size_t StopAtBody(char*, size_t, size_t, void*) { return 0; }

}  // namespace

bool NetworkProbe::Reachable(const std::string& url, float timeLimitSeconds) {
    if (!HasWebScheme(url)) return false;
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    const long limitMs = static_cast<long>(std::max(timeLimitSeconds, 0.1f) * 1000.0f);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limitMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limitMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);   // no SIGALRM for the name lookup's time limit
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, StopAtBody);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // A body cut short by StopAtBody ends in a write error after a complete status line.
    const bool answered = result == CURLE_OK || (result == CURLE_WRITE_ERROR && status > 0);
    return answered && status >= 100 && status < 400;
}

const std::string& NetworkProbe::address() { return NetContext::Current().probeAddress; }

void NetworkProbe::SetAddress(const std::string& url) { NetContext::Current().probeAddress = url; }

}  // namespace engine
