/*
 * Gives the share plugin a file path instead of pixels, so the PNG must be completely written
 * before ShareImage is called.
 */
#include "services/ShareAPI.h"

#include "platform/sdk/AndroidBridge.h"

void ShareAPI::ShareImage(const std::string& title, const std::string& message, const engine::Screenshot& texture,
                          const std::string& path) {
    (void)texture;
    using engine::AndroidBridge;
    AndroidBridge::Current().CallStatic(kShareClass, "Share", {AndroidBridge::Arg::Activity(), path, title, message});
    OnShareFinished.Invoke(true, "");
}
