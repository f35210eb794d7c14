#pragma once
// Build settings: the advert units this build asks its advertising network for. The desktop demo
// network takes any non-empty unit; an Android build puts the network's issued unit ids here.

namespace config {

extern const char* const kAndroidBannerID;         ///< the bottom banner
extern const char* const kAndroidInterstitialID;   ///< the full-screen advert between matches
extern const char* const kAndroidRewardedID;       ///< the rewarded video (coins, revive)

}  // namespace config
