#pragma once
// NativeActivity: the game's bridge to the runtime-permission plugin on the phone. It asks the
// plugin whether a permission is held, asks it to request one, and turns the plugin's answers —
// messages to the scene object "NativeActivity" named "_OnPermissionGranted",
// "_OnPermissionDeniedOnce" and "_OnPermissionDeniedForever", the permission's full name as the
// argument — into the three static events below.
//
// One bridge lives for the whole process: the first to wake becomes Instance, renames its object
// "NativeActivity" (the address the plugin's messages use) and keeps it across scene loads; any
// later one destroys its own object at once. Put it on a root object of its own.
//
//   NativeActivity::OnPermissionGranted.Add(this, [this](const std::string&) { Share(false); });
//   if (!bridge->IsPermitted(AndroidPermission::WRITE_EXTERNAL_STORAGE)) bridge->RequestPremission(...);

#include <string>

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/sdk/MessageReceiver.h"
#include "services/AndroidPermission.h"

class NativeActivity : public engine::Behaviour, public engine::MessageReceiver {
public:
    /// The one bridge of the process; empty before it wakes.
    static inline engine::PerRun<engine::Ref<NativeActivity>> Instance;

    static constexpr const char* kObjectName = "NativeActivity";
    static constexpr const char* kPermissionClass = "com.quorvale.nativeservice.Permission";

    /// Raised with the permission's full name when the plugin reports it granted.
    static inline engine::PerRun<engine::Event<std::string>> OnPermissionGranted;
    /// Raised when the plugin reports a refusal that may still be asked again.
    static inline engine::PerRun<engine::Event<std::string>> OnPermissionDeniedOnce;
    /// Raised when the plugin reports a refusal the system will no longer ask about.
    static inline engine::PerRun<engine::Event<std::string>> OnPermissionDeniedForever;

    /// "android.permission." followed by the value's name ("android.permission.CAMERA").
    static std::string GetPermissionString(AndroidPermission permission);
    /// Asks the plugin whether `permission` is held now.
    bool IsPermitted(AndroidPermission permission);
    /// Asks the plugin whether the system will no longer ask for `permission`.
    bool IsPermissionDeniedForever(AndroidPermission permission);
    /// Asks the plugin to request `permission`; returns at once. The answer arrives later as one of
    /// the three messages (and so one of the three events).
    void RequestPremission(AndroidPermission permission);

    // ---- the plugin's entry points (by message; the names the plugin sends are above) ----
    /// Raises OnPermissionGranted with `permission` when it has subscribers.
    void OnPermissionGrantedMessage(const std::string& permission);
    /// Raises OnPermissionDeniedOnce with `permission` when it has subscribers.
    void OnPermissionDeniedOnceMessage(const std::string& permission);
    /// Raises OnPermissionDeniedForever with `permission` when it has subscribers.
    void OnPermissionDeniedForeverMessage(const std::string& permission);
    /// Dispatches a message from the plugin by its name; unknown names are logged and ignored.
    void ReceiveMessage(const std::string& method, const std::string& argument) override;

protected:
    void Awake() override;
};
