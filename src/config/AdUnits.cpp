/*
 * Defines the advert unit ids, which the header's extern makes visible to other files.
 */
#include "config/AdUnits.h"

namespace config {

const char* const kAndroidBannerID = "demo-banner";
const char* const kAndroidInterstitialID = "demo-interstitial";
const char* const kAndroidRewardedID = "demo-rewarded";

}  // namespace config
