/*
 * Holds the build's fixed identifiers and works out the few settings that can change at run time.
 * The challenge link prefers the page's own address, the promotion address prefers an override
 * kept for the run, and the access key prefers the environment. Each falls back to the value built
 * in.
 */
#include "config/BuildConfig.h"

#include <cctype>
#include <cstdlib>

#include "platform/app/AppHost.h"
#include "platform/core/Log.h"

namespace config {

// Namespace-scope constants are private to their file by default; the extern declarations in the
// included header are what let other files link to these.
const char* const kGameName = "Beamup Arena";
const char* const kOrganisation = "Quorvale";
const char* const kAppFolder = "BeamupArena";
const char* const kVersion = BEAMUP_VERSION;

// Set in the build's configuration (BEAMUP_RATE_URL and the others in CMakeLists.txt).
const char* const kSocialPageUrl = BEAMUP_LIKE_URL;
const char* const kDeveloperPageUrl = BEAMUP_MORE_GAMES_URL;
const char* const kStorePageUrl = BEAMUP_RATE_URL;

const char* const kChallengeBaseUrl = BEAMUP_CHALLENGE_URL;

const char* const kCrossPromotionBaseUrl = BEAMUP_PROMO_BASE_URL;
const char* const kCrossPromotionAppId = "5b0c3f7e-2a41-4d6e-9c58-1f0a7e3b9d24";
const char* const kCrossPromotionAccessKeyVariable = "BEAMUP_PROMO_ACCESS_KEY";

namespace {

// The default key a build ships with; a deployment sets its own in the environment.
const char* const kDefaultCrossPromotionAccessKey = "cVUukB1EP5Zaz1SVKPbbLLX3";

// A function-local static is built on first use, so the override can be set or read even during
// start-up initialisation.
std::string& BaseUrlOverride() {
    static std::string url;
    return url;
}

}  // namespace

std::string ChallengeLink(const std::string& code) {
    std::string base = engine::AppHost::PageAddress();
    if (base.empty()) base = kChallengeBaseUrl;
    if (base.empty() || code.empty()) return {};
    // Reading back() needs the non-empty base ensured above; the test avoids a doubled slash
    // before the query.
    if (base.back() != '/') base += '/';
    return base + "?challenge=" + code;
}

std::string CrossPromotionBaseUrl() {
    const std::string& url = BaseUrlOverride();
    return url.empty() ? kCrossPromotionBaseUrl : url;
}

// Works on a copy; a text of slashes alone strips to empty and so also clears the override.
void SetCrossPromotionBaseUrl(const std::string& url) {
    std::string u = url;
    while (!u.empty() && u.back() == '/') u.pop_back();
    BaseUrlOverride() = u;
}

bool IsAccessKeyForm(const std::string& key) {
    if (key.size() != 24) return false;
    size_t padding = 0;
    for (size_t i = 0; i < key.size(); ++i) {
        // The character tests are undefined for negative values, which a plain char can hold for
        // non-ASCII bytes.
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0) return false;   // '=' only at the end
        if (!std::isalnum(c) && c != '+' && c != '/') return false;
    }
    // The loop alone would accept 21 characters followed by "==="; this limit refuses it.
    return padding <= 2;
}

bool IsAppIdForm(const std::string& id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        // Groups of 8, 4, 4 and 4 digits put the hyphens at 8, 13, 18 and 23, leaving 12 digits at
        // 24 to 35.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

std::string CrossPromotionAccessKey() {
    // An unset variable falls through silently, while one set to an empty text fails the length
    // test and logs the warning.
    if (const char* fromEnvironment = std::getenv(kCrossPromotionAccessKeyVariable)) {
        if (IsAccessKeyForm(fromEnvironment)) return fromEnvironment;
        // The value goes into a request address as it is: one of another form is not used.
        engine::Log::Warning(std::string(kCrossPromotionAccessKeyVariable) +
                             " is not a 24-character Base64 key; the build's key is used");
    }
    return kDefaultCrossPromotionAccessKey;
}

}  // namespace config
