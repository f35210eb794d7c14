#pragma once
// Build settings: the identifiers of this build of the game.

#include <string>

namespace config {

extern const char* const kGameName;          ///< shown in --help and the window title
extern const char* const kOrganisation;      ///< the per-user data folder's organisation part
extern const char* const kAppFolder;         ///< the per-user data folder's application part
extern const char* const kVersion;

// ---- web addresses the buttons open ----
// The build's configuration sets these three; empty: the button is left out (the web build sets
// none unless told, and never a market:// address).
extern const char* const kSocialPageUrl;      ///< the maker's page on a social network (the like button)
extern const char* const kDeveloperPageUrl;   ///< the maker's developer page on the application store (more games)
extern const char* const kStorePageUrl;       ///< the game's page on the application store (rate)

// ---- challenge links ----
/// The address of the game's web build (BEAMUP_CHALLENGE_URL), where a challenge link points;
/// empty: none set in this build.
extern const char* const kChallengeBaseUrl;
/// The link that opens challenge `code`: BASE/?challenge=CODE, BASE the page's own address in a
/// browser, else the build's. Empty when there is no address (the share then carries no link).
std::string ChallengeLink(const std::string& code);

// ---- cross-promotion service ----
extern const char* const kCrossPromotionBaseUrl;   ///< the service's https address, no trailing slash; empty: none in this build
extern const char* const kCrossPromotionAppId;     ///< this game's identifier in the service (a GUID)
/// Where the environment may hold the service's access key (a 24-character Base64 text).
extern const char* const kCrossPromotionAccessKeyVariable;

/// The service's address: the one set with SetCrossPromotionBaseUrl (--promo-base), else the build's.
std::string CrossPromotionBaseUrl();
/// Overrides the address for this run (trailing slashes dropped); empty: back to the build's.
void SetCrossPromotionBaseUrl(const std::string& url);
/// The access key: the environment's when it has the key's form, else the build's default. It is a
/// secret for the log: never write it there (a malformed one is reported by name only).
std::string CrossPromotionAccessKey();
/// A 24-character Base64 text (letters, digits, '+', '/', '=' padding at the end only).
bool IsAccessKeyForm(const std::string& key);
/// A GUID text: 8-4-4-4-12 hexadecimal digits with hyphens.
bool IsAppIdForm(const std::string& id);

}  // namespace config
