#pragma once
// ShareAPI: hands a picture and two texts to the share plugin on the phone, which opens the
// system's share dialog for them. Nothing comes back: a plugin that cannot share says nothing.

#include <string>

#include "platform/render/Screenshot.h"

class ShareAPI {
public:
    ShareAPI() = delete;

    static constexpr const char* kShareClass = "com.quorvale.nativeservice.NativeShare";

    /// Calls the plugin's static "Share" with the host activity, `path`, `title` and `message`, in
    /// that order. `texture` is not passed on: the plugin reads the picture from the file at `path`.
    static void ShareImage(const std::string& title, const std::string& message, const engine::Screenshot& texture,
                           const std::string& path);
};
