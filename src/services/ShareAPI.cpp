/*
 * Packs the share into positional arguments for the plugin's static method, then raises the event
 * without waiting for a result, so true means handed over and no more.
 */
#include "services/ShareAPI.h"

#include <vector>

#include "platform/sdk/AndroidBridge.h"

void ShareAPI::ShareImage(const std::string& title, const std::string& message, const engine::Screenshot& texture,
                          const std::string& path, const std::string& link) {
    (void)texture;
    using engine::AndroidBridge;
    std::vector<AndroidBridge::Arg> args{AndroidBridge::Arg::Activity(), path, title, message};
    if (!link.empty()) args.emplace_back(link);
    AndroidBridge::Current().CallStatic(kShareClass, "Share", args);
    OnShareFinished.Invoke(true, "");
}
