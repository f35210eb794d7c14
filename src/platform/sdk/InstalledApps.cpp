#include "platform/sdk/InstalledApps.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::string>& Installed() {
    static std::vector<std::string> packages;
    return packages;
}

}  // namespace

bool InstalledApps::IsInstalled(const std::string& buildId) {
    if (buildId.empty()) return false;
    const auto& list = Installed();
    return std::find(list.begin(), list.end(), buildId) != list.end();
}

void InstalledApps::SetInstalled(std::vector<std::string> packages) { Installed() = std::move(packages); }

}  // namespace engine
