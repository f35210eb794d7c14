/*
 * Both calls work on the list in the current SdkContext, so packages set under one engine are not
 * reported under another.
 */
#include "platform/sdk/InstalledApps.h"

#include <algorithm>

#include "platform/sdk/SdkContext.h"

namespace engine {

bool InstalledApps::IsInstalled(const std::string& buildId) {
    // An empty name is refused even if the list holds one.
    if (buildId.empty()) return false;
    const auto& list = SdkContext::Current().installedApps;
    return std::find(list.begin(), list.end(), buildId) != list.end();
}

void InstalledApps::SetInstalled(std::vector<std::string> packages) { SdkContext::Current().installedApps = std::move(packages); }

}  // namespace engine
