#pragma once
// DesktopAndroidBridge: the desktop stand-in for the Java side of the game — its two plugins:
//
//   "com.quorvale.nativeservice.Permission"
//       hasPermission(p)              true once `p` has been granted in this run
//       isPermissionDeniedForever(p)  true once `p` has been refused for good
//       requestPermission(p)          answers `answerSeconds` later with one message to the object
//                                     "NativeActivity": "_OnPermissionGranted",
//                                     "_OnPermissionDeniedOnce" or "_OnPermissionDeniedForever",
//                                     the permission's name as its argument, as the player chose:
//                                       Grant        granted (`--permission grant`)
//                                       DenyOnce     refused the first time, granted when asked
//                                                    again (`--permission deny-once`)
//                                       DenyForever  refused for good (`--permission deny-forever`)
//                                     A permission already held is answered granted.
//   "com.quorvale.nativeservice.NativeShare"
//       Share(activity, path, title, message[, link])
//                                     logs "share: <path>" with the texts (and "link <link>"), and
//                                     hands the picture and the link to the desktop's viewer when
//                                     one is installed (SetViewer)
//   the activity's objects, as on a phone:
//       activity.getPackageManager()                        the package manager
//       packageManager.getLaunchIntentForPackage(package)   a launch intent when `package` is among
//                                     InstalledApps' (none on a desktop), otherwise null
//       anything else                 throws NoSuchMethodError
//
// Every call and answer happens on the main loop; answers are timers stepped through ServiceTicks.
//
//   engine::AndroidBridge::Install(std::make_shared<engine::DesktopAndroidBridge>(
//       engine::DesktopAndroidBridge::Options{.answer = engine::DesktopAndroidBridge::Answer::DenyOnce}));

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/AndroidBridge.h"

namespace engine {

class DesktopAndroidBridge final : public AndroidBridge {
public:
    /// What the player answers to a permission request.
    enum class Answer { Grant, DenyOnce, DenyForever };
    struct Options {
        Answer answer = Answer::Grant;
        float answerSeconds = 0.3f;   ///< from requestPermission to its answer, seconds of frames
    };
    /// One picture handed to the share plugin.
    struct Shared {
        std::string path, title, message;
        std::string link;   ///< the address shared beside them; empty: none
    };

    static constexpr const char* kPermissionClass = "com.quorvale.nativeservice.Permission";
    static constexpr const char* kShareClass = "com.quorvale.nativeservice.NativeShare";
    static constexpr const char* kReceiver = "NativeActivity";   ///< the object the answers are sent to

    DesktopAndroidBridge();
    explicit DesktopAndroidBridge(Options options);
    ~DesktopAndroidBridge() override;

    bool CallStaticBool(const std::string& className, const std::string& method, const std::vector<Arg>& args) override;
    void CallStatic(const std::string& className, const std::string& method, const std::vector<Arg>& args) override;
    JavaObject CallObject(JavaObject target, const std::string& method, const std::vector<Arg>& args,
                          std::string& exception) override;

    /// The answer a command-line value names ("grant", "deny-once", "deny-forever"); Grant for anything else.
    static Answer AnswerFromName(const std::string& name);
    /// Every picture shared through this bridge, oldest first.
    const std::vector<Shared>& shared() const { return shared_; }
    /// Permission requests made so far.
    int requests() const { return requests_; }
    /// Installs what opens a shared picture on the desktop, given its file:// address (returns
    /// success); empty: the picture's path is only logged. Kept, for this engine, across bridges
    /// installed later.
    static void SetViewer(std::function<bool(const std::string& fileUrl, const std::string& link)> viewer);
    /// The file:// address of an absolute `path`, every byte outside [A-Za-z0-9/._~-] %-escaped.
    static std::string FileUrl(const std::string& path);

private:
    void Request(const std::string& permission);
    void Share(const std::vector<Arg>& args);
    void Tick(float seconds);

    struct Timer {
        float remaining;
        std::string permission;
    };
    Options options_;
    std::set<std::string> granted_, deniedOnce_, deniedForever_;
    std::vector<Timer> timers_;
    std::vector<Shared> shared_;
    int requests_ = 0;
    int tickId_ = 0;
};

}  // namespace engine
