#pragma once
// InstalledApps: the phone's "is this app installed?" question (on Android: the package manager's
// launch intent for a package name). A desktop has no phone apps, so the stand-in answers false
// for every package unless a list of installed packages has been set (tools and tests steer it).
//
//   if (!engine::InstalledApps::IsInstalled("com.quorvale.other")) Promote();

#include <string>
#include <vector>

namespace engine {

class InstalledApps {
public:
    InstalledApps() = delete;

    /// True when an app with the package name `buildId` can be launched on this device.
    static bool IsInstalled(const std::string& buildId);
    /// The packages the stand-in reports as installed (empty: none, the desktop's answer).
    static void SetInstalled(std::vector<std::string> packages);
};

}  // namespace engine
