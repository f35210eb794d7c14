/*
 * Carries permission questions to the plugin and its answers back into the game. Queries and
 * requests go out as static calls on one plugin class, with the permission spelled as Android's
 * full name. Queries return their result directly, while the outcome of a request comes in later
 * through ReceiveMessage, which picks a handler that raises the matching static event. Awake must
 * have run before a request is made, because it gives the object the name those messages are sent
 * to.
 */
#include "services/NativeActivity.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AndroidBridge.h"

namespace {

// These texts become part of the name Android knows the permission by, so each must match the
// system's constant letter for letter. A new enum value needs its own case here.
const char* PermissionName(AndroidPermission permission) {
    switch (permission) {
        case AndroidPermission::ACCESS_COARSE_LOCATION: return "ACCESS_COARSE_LOCATION";
        case AndroidPermission::ACCESS_FINE_LOCATION: return "ACCESS_FINE_LOCATION";
        case AndroidPermission::ADD_VOICEMAIL: return "ADD_VOICEMAIL";
        case AndroidPermission::BODY_SENSORS: return "BODY_SENSORS";
        case AndroidPermission::CALL_PHONE: return "CALL_PHONE";
        case AndroidPermission::CAMERA: return "CAMERA";
        case AndroidPermission::GET_ACCOUNTS: return "GET_ACCOUNTS";
        case AndroidPermission::PROCESS_OUTGOING_CALLS: return "PROCESS_OUTGOING_CALLS";
        case AndroidPermission::READ_CALENDAR: return "READ_CALENDAR";
        case AndroidPermission::READ_CALL_LOG: return "READ_CALL_LOG";
        case AndroidPermission::READ_CONTACTS: return "READ_CONTACTS";
        case AndroidPermission::READ_EXTERNAL_STORAGE: return "READ_EXTERNAL_STORAGE";
        case AndroidPermission::READ_PHONE_STATE: return "READ_PHONE_STATE";
        case AndroidPermission::READ_SMS: return "READ_SMS";
        case AndroidPermission::RECEIVE_MMS: return "RECEIVE_MMS";
        case AndroidPermission::RECEIVE_SMS: return "RECEIVE_SMS";
        case AndroidPermission::RECEIVE_WAP_PUSH: return "RECEIVE_WAP_PUSH";
        case AndroidPermission::RECORD_AUDIO: return "RECORD_AUDIO";
        case AndroidPermission::SEND_SMS: return "SEND_SMS";
        case AndroidPermission::USE_SIP: return "USE_SIP";
        case AndroidPermission::WRITE_CALENDAR: return "WRITE_CALENDAR";
        case AndroidPermission::WRITE_CALL_LOG: return "WRITE_CALL_LOG";
        case AndroidPermission::WRITE_CONTACTS: return "WRITE_CONTACTS";
        case AndroidPermission::WRITE_EXTERNAL_STORAGE: return "WRITE_EXTERNAL_STORAGE";
    }
    // Reached only by a value with no case above; GetPermissionString then yields the bare prefix
    // "android.permission.".
    return "";
}

}  // namespace

void NativeActivity::Awake() {
    // The comparison with this keeps a bridge that already holds Instance from destroying itself.
    if (NativeActivity* living = Instance.Get(); living && living != this) {
        // Leaves before Instance and the object's name are touched, so the earlier bridge keeps
        // both.
        gameObject().scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject().name = kObjectName;
    // A parented bridge still becomes Instance and works, but it goes when its parent's scene is
    // unloaded, hence a warning and no early return.
    if (gameObject().transform().parent()) {
        engine::Log::Warning("NativeActivity: its object is not a root, so it cannot outlive a scene load");
    } else {
        gameObject().MarkDontDestroyOnLoad();
    }
}

std::string NativeActivity::GetPermissionString(AndroidPermission permission) {
    return std::string("android.permission.") + PermissionName(permission);
}

bool NativeActivity::IsPermitted(AndroidPermission permission) {
    // Nothing is cached here, so each call asks the plugin afresh and sees a permission changed
    // since the last one.
    return engine::AndroidBridge::Current().CallStaticBool(kPermissionClass, "hasPermission", {GetPermissionString(permission)});
}

bool NativeActivity::IsPermissionDeniedForever(AndroidPermission permission) {
    return engine::AndroidBridge::Current().CallStaticBool(kPermissionClass, "isPermissionDeniedForever",
                                                           {GetPermissionString(permission)});
}

void NativeActivity::RequestPremission(AndroidPermission permission) {
    engine::AndroidBridge::Current().CallStatic(kPermissionClass, "requestPermission", {GetPermissionString(permission)});
}

void NativeActivity::OnPermissionGrantedMessage(const std::string& permission) {
    if (!OnPermissionGranted.empty()) OnPermissionGranted.Invoke(permission);
}

void NativeActivity::OnPermissionDeniedOnceMessage(const std::string& permission) {
    if (!OnPermissionDeniedOnce.empty()) OnPermissionDeniedOnce.Invoke(permission);
}

void NativeActivity::OnPermissionDeniedForeverMessage(const std::string& permission) {
    if (!OnPermissionDeniedForever.empty()) OnPermissionDeniedForever.Invoke(permission);
}

// Names are compared exactly, including the leading underscore, and differ from the handlers' own
// names; renaming a handler is harmless, changing a string here cuts off the plugin.
void NativeActivity::ReceiveMessage(const std::string& method, const std::string& argument) {
    if (method == "_OnPermissionGranted") {
        OnPermissionGrantedMessage(argument);
    } else if (method == "_OnPermissionDeniedOnce") {
        OnPermissionDeniedOnceMessage(argument);
    } else if (method == "_OnPermissionDeniedForever") {
        OnPermissionDeniedForeverMessage(argument);
    } else {
        engine::Log::Warning("NativeActivity: no entry point " + method);
    }
}
