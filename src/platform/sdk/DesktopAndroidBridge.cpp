/*
 * Stands in for Java by matching class and method names as strings; a call that matches nothing is
 * logged, or for object calls reported through the exception text. A permission request only
 * queues a timer; Tick later decides the answer, updates the permission sets and messages the
 * receiver, so a permission query changes its result no earlier than the frame that delivers the
 * answer. Shares are handled within the call itself.
 */
#include "platform/sdk/DesktopAndroidBridge.h"

#include "platform/sdk/InstalledApps.h"

#include <cctype>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/sdk/SdkContext.h"
#include "platform/sdk/ServiceTicks.h"

namespace engine {

namespace {

// The size test comes first, so args[0] is never read from an empty list.
bool OneText(const std::vector<AndroidBridge::Arg>& args) { return args.size() == 1 && !args[0].isActivity; }

}  // namespace

DesktopAndroidBridge::DesktopAndroidBridge() : DesktopAndroidBridge(Options{}) {}

DesktopAndroidBridge::DesktopAndroidBridge(Options options) : options_(options) {}

DesktopAndroidBridge::~DesktopAndroidBridge() {
    // The tick callback holds a raw pointer to this bridge, so it has to go before the object
    // does; 0 means no request ever registered one.
    if (tickId_) ServiceTicks::Remove(tickId_);
}

DesktopAndroidBridge::Answer DesktopAndroidBridge::AnswerFromName(const std::string& name) {
    if (name == "deny-once") return Answer::DenyOnce;
    if (name == "deny-forever") return Answer::DenyForever;
    return Answer::Grant;
}

void DesktopAndroidBridge::SetViewer(std::function<bool(const std::string& fileUrl, const std::string& link)> viewer) { SdkContext::Current().shareViewer = std::move(viewer); }

std::string DesktopAndroidBridge::FileUrl(const std::string& path) {
    std::string url = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '~' || c == '-') {
            url += static_cast<char>(c);
        } else {
            // Exactly '%', two hex digits and the terminator.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

bool DesktopAndroidBridge::CallStaticBool(const std::string& className, const std::string& method, const std::vector<Arg>& args) {
    if (className == kPermissionClass && OneText(args)) {
        if (method == "hasPermission") return granted_.count(args[0].text) > 0;
        if (method == "isPermissionDeniedForever") return deniedForever_.count(args[0].text) > 0;
    }
    Log::Warning("bridge: no boolean method " + className + "." + method + " for these arguments");
    return false;
}

AndroidBridge::JavaObject DesktopAndroidBridge::CallObject(JavaObject target, const std::string& method,
                                                          const std::vector<Arg>& args, std::string& exception) {
    // The objects a desktop hands out: the activity, its package manager and launch intents.
    constexpr int kPackageManager = kActivityId + 1, kLaunchIntent = kActivityId + 2;
    if (target.id == kActivityId && method == "getPackageManager" && args.empty()) return JavaObject{kPackageManager};
    if (target.id == kPackageManager && method == "getLaunchIntentForPackage" && OneText(args)) {
        // An app that is not installed gives an empty object and leaves `exception` untouched,
        // which sets it apart from an unknown method.
        return InstalledApps::IsInstalled(args[0].text) ? JavaObject{kLaunchIntent} : JavaObject{};
    }
    exception = "java.lang.NoSuchMethodError: " + method;
    return {};
}

void DesktopAndroidBridge::CallStatic(const std::string& className, const std::string& method, const std::vector<Arg>& args) {
    if (className == kPermissionClass && method == "requestPermission" && OneText(args)) {
        Request(args[0].text);
        return;
    }
    // Arguments are not checked here: Share does so and logs its own warning.
    if (className == kShareClass && method == "Share") {
        Share(args);
        return;
    }
    Log::Warning("bridge: no method " + className + "." + method + " for these arguments");
}

void DesktopAndroidBridge::Request(const std::string& permission) {
    ++requests_;
    Log::Info("bridge: permission " + permission + " requested");
    // Requests are not merged: asking twice for one permission brings two answers.
    timers_.push_back({options_.answerSeconds, permission});
    // One tick serves all timers and stays registered until destruction, even while none are
    // waiting.
    if (!tickId_) tickId_ = ServiceTicks::Add([this](float seconds) { Tick(seconds); });
}

void DesktopAndroidBridge::Tick(float seconds) {
    // Due names are copied out and their timers erased before any message goes out, so a receiver
    // that requests again cannot disturb a loop over timers_. With 0.3 s to wait and 0.25 s
    // frames, the second tick answers.
    std::vector<std::string> due;
    for (Timer& t : timers_) {
        t.remaining -= seconds;
        if (t.remaining <= 0) due.push_back(t.permission);
    }
    std::erase_if(timers_, [](const Timer& t) { return t.remaining <= 0; });
    for (const std::string& permission : due) {
        const char* answer = "_OnPermissionGranted";
        // A permission already held skips the switch and keeps the granted answer, whatever the
        // option says.
        if (!granted_.count(permission)) {
            switch (options_.answer) {
                case Answer::Grant:
                    granted_.insert(permission);
                    break;
                case Answer::DenyOnce:
                    // insert reports true only for a name not yet in the set, so each permission
                    // is refused once and granted on its next answer.
                    if (deniedOnce_.insert(permission).second) {
                        answer = "_OnPermissionDeniedOnce";
                    } else {
                        granted_.insert(permission);
                    }
                    break;
                case Answer::DenyForever:
                    deniedForever_.insert(permission);
                    answer = "_OnPermissionDeniedForever";
                    break;
            }
        }
        Log::Info(std::string("bridge: ") + answer + " " + permission);
        // Sent after the sets are updated, so a handler that queries the permission sees the new
        // state.
        SendMessage(kReceiver, answer, permission);
    }
}

void DesktopAndroidBridge::Share(const std::vector<Arg>& args) {
    const bool texts = args.size() == 4 || args.size() == 5;
    // `texts` is tested first, which makes indexes 0 to 3 valid; args[4] is read only when there
    // are five.
    if (!texts || !args[0].isActivity || args[1].isActivity || args[2].isActivity || args[3].isActivity ||
        (args.size() == 5 && args[4].isActivity)) {
        Log::Warning("bridge: NativeShare.Share takes the activity, a path, a title, a message and maybe a link");
        return;
    }
    const Shared item{args[1].text, args[2].text, args[3].text, args.size() == 5 ? args[4].text : std::string()};
    // Recorded before the viewer runs, so the list also keeps shares the viewer could not open.
    shared_.push_back(item);
    Log::Info("share: " + item.path + " (\"" + item.title + "\": \"" + item.message + "\")" +
              (item.link.empty() ? std::string() : " link " + item.link));
    const auto& viewer = SdkContext::Current().shareViewer;
    if (viewer && !viewer(FileUrl(item.path), item.link)) Log::Warning("share: the desktop could not open " + item.path);
}

}  // namespace engine
